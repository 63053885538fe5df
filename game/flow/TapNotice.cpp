/*
 * Lends a text line to a short message, then restores its own words. Say swaps the words in and
 * starts a timer routine; the timer's end or the disabling of the object puts the old ones back,
 * whichever comes first.
 */
#include "game/flow/TapNotice.h"

#include "engine/core/registry.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

void TapNotice::fields(Fields& f) {
    QS_SETTING(f, Message);
    QS_SETTING(f, Seconds, .min = 0.1, .unit = "s");
}

void TapNotice::messages(Messages& m) {
    m.method_with<std::string>("Say", [this](std::string s) { Say(s); });
}

void TapNotice::check(std::vector<std::string>& problems) const {
    if (!Message) problems.push_back("TapNotice: no Message text to show its words in");
}

void TapNotice::Say(std::string_view words) {
    if (auto* audio = AudioManager::instance.use()) audio->PlaySound(GlobalStringsContainer::ExclamationMarkSound);
    if (!Message) return;
    // Saved on the first of overlapping calls only; a second would take the first message for the
    // line's own words.
    if (!saying_) own_words_ = Message->text;
    saying_ = true;
    Message->text = words;
    // An earlier timer left running would cut the new words short.
    stop_routine(clearing_);
    clearing_ = start_routine(Clear());
}

// A panel closed while it spoke opens again with its own words.
void TapNotice::on_disable() {
    if (saying_ && Message) Message->text = own_words_;
    saying_ = false;
}

Routine TapNotice::Clear() {
    co_await wait(Seconds);
    if (Message) Message->text = own_words_;
    saying_ = false;
}

void say_on(GameObject& where, std::string_view words) {
    if (auto* notice = where.get_component<TapNotice>()) notice->Say(words);
}

QS_REGISTER_COMPONENT(TapNotice)

}  // namespace qs::game
