// A request the server refuses: the HTTP status, which the envelope's code repeats, and a message
// for the person reading the answer.
#pragma once

#include <stdexcept>
#include <string>

namespace ulvo::server {

class ApiError : public std::runtime_error {
public:
    ApiError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

    static ApiError BadRequest(const std::string& message) { return {400, message}; }
    static ApiError Unauthorized() { return {401, "The token is unknown or has expired"}; }
    // The game shows "Email and/or password is wrong!" for exactly this status.
    static ApiError WrongCredentials() { return {500, "Email and/or password is wrong"}; }

private:
    int status_;
};

}  // namespace ulvo::server
