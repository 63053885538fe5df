#pragma once
// How each sound of the bank is made. Each recipe draws its noise from the generator
// it is given (seeded from the sound's name) and returns the finished samples.

#include <vector>

#include "engine/audio/synth.h"

namespace qs::recipes {

using Samples = std::vector<float>;

// Interface
Samples button_click(synth::Noise& noise);
Samples claim_chime(synth::Noise& noise);
Samples exclamation_beep(synth::Noise& noise);
Samples win_jingle(synth::Noise& noise);

// The player
Samples footstep_left(synth::Noise& noise);
Samples footstep_right(synth::Noise& noise);
Samples power_speed(synth::Noise& noise);
Samples splash_in(synth::Noise& noise);
Samples splash_out(synth::Noise& noise);
Samples hide_swish(synth::Noise& noise);
Samples player_cry(synth::Noise& noise);
Samples player_death(synth::Noise& noise);

// The level
Samples door_open(synth::Noise& noise);
Samples laser_cut(synth::Noise& noise);
Samples circuit_cut(synth::Noise& noise);
Samples alarm_siren(synth::Noise& noise);
Samples tornado_wind(synth::Noise& noise);
Samples zombie_button(synth::Noise& noise);
Samples bomb_beep(synth::Noise& noise);
Samples bomb_blast(synth::Noise& noise);
Samples electric_field(synth::Noise& noise);

// Hurdles
Samples cube_hurdle(synth::Noise& noise);
Samples fan_hurdle(synth::Noise& noise);
Samples badawa_hurdle(synth::Noise& noise);
Samples hammer_hurdle(synth::Noise& noise);
Samples punch_hurdle(synth::Noise& noise);
Samples grari_hurdle(synth::Noise& noise);

// Music: seamless loops of a few bars.
Samples main_menu_music(synth::Noise& noise);
Samples game_play_music(synth::Noise& noise);
Samples zombie_music(synth::Noise& noise);

}  // namespace qs::recipes
