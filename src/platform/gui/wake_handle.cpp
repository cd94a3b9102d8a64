#include "platform/gui/wake_handle.hpp"

#include "platform/gui/services.hpp"

namespace platform {

// The lock is held during the wake itself, so close() waits for one under way.
void WakeHandle::wake() {
    const std::lock_guard lock(mutex_);
    if (waker_) waker_->wake();
}

void WakeHandle::close() {
    const std::lock_guard lock(mutex_);
    waker_ = nullptr;
}

bool WakeHandle::closed() const {
    const std::lock_guard lock(mutex_);
    return waker_ == nullptr;
}

}  // namespace platform
