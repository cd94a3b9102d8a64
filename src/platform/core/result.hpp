#pragma once
#include <string>
#include <utility>
#include <variant>

namespace platform {

// A failure: `message` is the text shown to users; `code` is the errno value when the
// failure is the system's, 0 otherwise.
struct Error {
    std::string message;
    int code = 0;

    friend bool operator==(const Error&, const Error&) = default;
};

// Either the value or the failure with its text for users: what an operation that can fail
// hands back to the code that reports it. Lower helpers whose callers word the failure give
// less: write_all an errno, the record readers an empty optional.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : v_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() & { return std::get<0>(v_); }
    const T& value() const& { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    const Error& error() const { return std::get<1>(v_); }
    // As value(), so a result reads like the optional it replaces.
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

private:
    std::variant<T, Error> v_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }

private:
    Error error_;
    bool failed_ = false;
};

inline Error make_error(std::string message, int code = 0) { return Error{std::move(message), code}; }

}  // namespace platform
