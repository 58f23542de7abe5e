#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "cl/CL_DecodePool.h"

// A value made once, by whoever comes first: a thread of the decoding pool or its first user.
// A first use never waits for work still queued behind other pictures (it makes the value
// itself), only for work already running. The queued work holds the value weakly, so work for
// a picture dropped or replaced before its turn does nothing, and work already running only
// fills its own value, never the one a reloaded owner holds now.
template <typename Result>
class CL_DecodeAhead {
public:
    // Queues `decode` on the pool when there is one; else it runs on first use.
    static std::shared_ptr<CL_DecodeAhead> start(std::function<Result()> decode)
    {
        auto ahead = std::make_shared<CL_DecodeAhead>(std::move(decode));
        CL_DecodePool::queue([weak = std::weak_ptr<CL_DecodeAhead>(ahead)] {
            if (const std::shared_ptr<CL_DecodeAhead> held = weak.lock()) held->result();
        });
        return ahead;
    }

    explicit CL_DecodeAhead(std::function<Result()> decode) : decode_(std::move(decode)) {}
    // A value already made.
    explicit CL_DecodeAhead(Result made) : result_(std::move(made))
    {
        std::call_once(made_, [] {});
    }

    const Result& result()
    {
        std::call_once(made_, [this] {
            result_ = decode_();
            decode_ = nullptr;
        });
        return result_;
    }

private:
    std::once_flag made_;
    std::function<Result()> decode_;
    Result result_{};
};
