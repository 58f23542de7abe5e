#pragma once

#include <stdexcept>
#include <string>

// The one exception type of the 2D library; the application logs its message.
class CL_Exception : public std::runtime_error {
public:
    explicit CL_Exception(const std::string& message) : std::runtime_error(message) {}
    std::string get_message() const { return what(); }
};
