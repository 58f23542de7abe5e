#pragma once

#include <functional>
#include <string>

namespace platform {
class MessagePort;
}

// The process-wide address hook: every address a web page is about to open is offered to
// it first, with the window of the page; a receiver answering true has handled it and the
// page does not go there. The application connects its platform-address handler at start.
class UrlCommandSignal {
public:
    using Receiver = std::function<bool(const std::string& address, platform::MessagePort* window)>;

    void Connect(Receiver receiver) { receiver_ = std::move(receiver); }
    void Disconnect() { receiver_ = nullptr; }
    // False without a receiver.
    bool Emit(const std::string& address, platform::MessagePort* window) const
    {
        return receiver_ && receiver_(address, window);
    }

private:
    Receiver receiver_;
};

UrlCommandSignal& GetUrlCommandSignal();
