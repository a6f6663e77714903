// How a failure travels from where it happens to where the user sees it: as a returned value,
// never as an exception or a process exit.
//
//   Status     a step that gives nothing back: ok, or an Error
//   Result<T>  a step that gives a T: the T, or an Error
//
// An Error is the message the user reads, whole: what could not be done, the file it was done
// to and the system's reason ("cannot open 'x': No such file or directory"). A caller passes it
// on unchanged or puts it in a longer message; the program's front end shows it.
#pragma once

#include <cstdlib>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {

struct Error {
    std::string message;
};

class [[nodiscard]] Status {
public:
    // Ok.
    Status() = default;
    Status(Error error) : error_(std::move(error)), failed_(true) {}

    bool ok() const { return !failed_; }
    // What went wrong; only for a status that is not ok.
    const Error& error() const {
        if (!failed_) std::abort();
        return error_;
    }

private:
    Error error_;
    bool failed_ = false;
};

// For logs and test reports: the message, or "ok".
inline std::ostream& operator<<(std::ostream& out, const Status& status) {
    return out << (status.ok() ? "ok" : status.error().message);
}

template <class T>
class [[nodiscard]] Result {
    static_assert(!std::is_same_v<std::remove_cv_t<T>, Error>, "a Result holds a value or an Error");

public:
    // The value, or anything a T is made of ("return nullptr;" for a pointer).
    template <class U = T>
        requires(std::is_constructible_v<T, U &&> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Error> &&
                 !std::is_same_v<std::remove_cvref_t<U>, Result>)
    explicit(!std::is_convertible_v<U&&, T>) Result(U&& value)
        : held_(std::in_place_index<0>, std::forward<U>(value)) {}
    Result(Error error) : held_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return held_.index() == 0; }

    // The value; only for a result that is ok (asking a failed one for it ends the process,
    // as a broken promise in the code would).
    T& value() & { return *Get(); }
    const T& value() const& { return *Get(); }
    T&& value() && { return std::move(*Get()); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return Get(); }
    const T* operator->() const { return Get(); }

    // What went wrong; only for a result that is not ok.
    const Error& error() const {
        const Error* error = std::get_if<1>(&held_);
        if (!error) std::abort();
        return *error;
    }

    // The outcome without the value: to pass a failure on from a function that returns Status.
    Status status() const { return ok() ? Status() : Status(error()); }

private:
    T* Get() {
        T* value = std::get_if<0>(&held_);
        if (!value) std::abort();
        return value;
    }
    const T* Get() const {
        const T* value = std::get_if<0>(&held_);
        if (!value) std::abort();
        return value;
    }

    std::variant<T, Error> held_;
};

}  // namespace platform
