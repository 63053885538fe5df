#pragma once
// ScriptSteer: the joystick side of the headless runner's scripts.
//
//   stick 0 1              hold the joystick at (x, z) until changed; "stick 0 0" releases
//   goto 4.5 -3 crouch     steer towards world (x, z) at light tilt (run: full tilt)
//
// The app calls update() once a frame before World::frame. While a goto runs, it points
// the joystick's script value at the target every frame, as seen through the camera,
// until the player stands within arrive_distance on the ground; then it releases the
// joystick to (0, 0). A new command replaces the running one.
//
// A goto assumes the player covers less than twice arrive_distance per frame (at 1/60 s
// frames that is up to 36 m/s) and a path without obstacles; it does not path-find.

#include <string>
#include <string_view>

namespace qs {

class GameObject;
class Joystick;
class CharacterMotor;
struct JoystickValue;

class ScriptSteer {
public:
    enum class Pace { crouch, walk, run };
    static constexpr float kCrouchTilt = 0.5f;
    // Walk is for tools (scripts say crouch or run): a player who pushes the stick most
    // of the way without meaning to run, still below the tilt where running starts.
    static constexpr float kWalkTilt = 0.75f;
    static constexpr float kRunTilt = 1.0f;

    float arrive_distance = 0.3f;  ///< [Unit: m]

    // A command's words after its time: "stick x z" or "goto x z crouch|run". False,
    // with the reason in error, for anything else; the running command then stays.
    bool command(std::string_view text, std::string* error = nullptr);
    void stick(float x, float z);
    void go_to(float x, float z, Pace pace);

    void update(Joystick& joystick, const GameObject& player, float camera_yaw_degrees);
    // The joystick value a running goto wants this frame, as update() would set it;
    // {0, 0} once it arrives (which ends it) or when none runs.
    JoystickValue wanted(const GameObject& player, float camera_yaw_degrees);
    // The joystick, player and camera of a motor.
    void update(CharacterMotor& motor);

    bool steering() const { return mode_ == Mode::go_to; }
    // The last goto reached its point (false while one runs or after a stick command).
    bool arrived() const { return arrived_; }

private:
    enum class Mode { idle, stick, go_to };
    Mode mode_ = Mode::idle;
    float x_ = 0, z_ = 0, tilt_ = 1;
    bool arrived_ = false;
};

}  // namespace qs
