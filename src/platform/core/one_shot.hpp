#pragma once
#include <chrono>
#include <future>
#include <optional>
#include <utility>

namespace platform {

// The sending end of a channel that carries exactly one value to another thread.
template <class T>
class OneShotSender {
public:
    explicit OneShotSender(std::promise<T> p) : promise_(std::move(p)) {}
    void send(T value) { promise_.set_value(std::move(value)); }

private:
    std::promise<T> promise_;
};

// The receiving end; polled without blocking from the GUI thread.
template <class T>
class OneShotReceiver {
public:
    explicit OneShotReceiver(std::future<T> f) : future_(std::move(f)) {}

    // The value once it has arrived; nullopt while the worker is busy or when its
    // sending end went away without a value.
    std::optional<T> try_take() {
        if (!future_.valid() || future_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return std::nullopt;
        try {
            return future_.get();
        } catch (const std::future_error&) {
            return std::nullopt;
        }
    }

private:
    std::future<T> future_;
};

template <class T>
std::pair<OneShotSender<T>, OneShotReceiver<T>> make_one_shot() {
    std::promise<T> p;
    OneShotReceiver<T> rx(p.get_future());
    return {OneShotSender<T>(std::move(p)), std::move(rx)};
}

}  // namespace platform
