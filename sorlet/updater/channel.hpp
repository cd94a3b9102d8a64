#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace sorlet::updater {

namespace detail {
template <class T>
struct ChannelSlot {
    std::mutex mutex;
    std::optional<T> value;
};
}  // namespace detail

// The sending end of a channel that carries one message. It does not keep the channel
// alive: once the receiving end is gone, a send fails and the value is dropped.
template <class T>
class Sender {
public:
    explicit Sender(std::weak_ptr<detail::ChannelSlot<T>> slot) : slot_(std::move(slot)) {}

    // False when the receiving end was dropped or a message was sent already.
    bool send(T value) {
        const auto slot = slot_.lock();
        slot_.reset();
        if (!slot) return false;
        const std::lock_guard lock(slot->mutex);
        slot->value.emplace(std::move(value));
        return true;
    }

private:
    std::weak_ptr<detail::ChannelSlot<T>> slot_;
};

// The receiving end; tested without waiting, from any one thread.
template <class T>
class Receiver {
public:
    explicit Receiver(std::shared_ptr<detail::ChannelSlot<T>> slot) : slot_(std::move(slot)) {}

    // The message once it has arrived (taken out of the channel); nullopt until then.
    std::optional<T> try_take() {
        if (!slot_) return std::nullopt;
        const std::lock_guard lock(slot_->mutex);
        std::optional<T> out = std::move(slot_->value);
        slot_->value.reset();
        return out;
    }

private:
    std::shared_ptr<detail::ChannelSlot<T>> slot_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> make_channel() {
    auto slot = std::make_shared<detail::ChannelSlot<T>>();
    Sender<T> tx{std::weak_ptr<detail::ChannelSlot<T>>(slot)};
    return {std::move(tx), Receiver<T>(std::move(slot))};
}

}  // namespace sorlet::updater
