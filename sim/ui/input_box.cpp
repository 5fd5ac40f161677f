/*
 * InputBoxService holds at most one open Box, and open() replaces it. enter() cuts the typed text
 * to kMaxTextLength, copies it into the box's own terminated buffer and hands that buffer to the
 * handler, whose answer decides whether the box stays. oapiOpenInputBox forwards to the active
 * simulation's service and does nothing when none is active; buf is taken only as initial text,
 * copied into the request.
 */
#include "ui/input_box.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "files/text.h"
#include "runtime/error.h"

namespace sim::ui {

InputBoxService::InputBoxService(Simulation& simulation) : simulation_(simulation) {}

InputBoxService* InputBoxService::active() {
    Simulation* simulation = Simulation::current();
    return simulation != nullptr ? &simulation->service<InputBoxService>() : nullptr;
}

void InputBoxService::open(InputBoxRequest request) {
    box_ = std::make_unique<Box>();
    box_->request = std::move(request);
}

const InputBoxRequest* InputBoxService::current() const {
    return box_ != nullptr ? &box_->request : nullptr;
}

bool InputBoxService::enter(std::string_view text) {
    if (box_ == nullptr)
        throw Error("no input box is open to type " + text::quoted(text) + " into");
    // The handler may open the next box; the one answering is taken out of the way first.
    std::unique_ptr<Box> answering = std::move(box_);
    // The host's box takes no more; a pilot sees the rest not appear, a script is told.
    if (text.size() > kMaxTextLength) {
        simulation_.warn("input box " + text::quoted(answering->request.title) + ": the text of " +
                         std::to_string(text.size()) + " characters is cut to the box's " +
                         std::to_string(kMaxTextLength));
    }
    // Example: 200 characters give the warning, 127 are copied and text[127] terminates them.
    const std::size_t length = std::min(text.size(), kMaxTextLength);
    std::memcpy(answering->text, text.data(), length);
    answering->text[length] = '\0';
    const InputBoxRequest& request = answering->request;
    // A box without a handler accepts anything and closes.
    const bool accepted = request.handler == nullptr ||
                          request.handler(answering.get(), answering->text, request.userData);
    // A rejected box returns only if the handler opened no new one; otherwise the new box stays
    // and the answering one is freed here.
    if (!accepted && box_ == nullptr) box_ = std::move(answering);
    return accepted;
}

void InputBoxService::cancel() {
    box_.reset();
}

}  // namespace sim::ui

void oapiOpenInputBox(char* title, bool (*Clbk)(void*, char*, void*), char* buf, int vislen,
                      void* usrdata) {
    sim::ui::InputBoxService* service = sim::ui::InputBoxService::active();
    if (service == nullptr) return;
    service->open(
        {title != nullptr ? title : "", Clbk, buf != nullptr ? buf : "", vislen, usrdata});
}
