// A program assignment that breaks a numeric edit's limits.
#pragma once

#include <stdexcept>

class EValueOverLimit : public std::runtime_error
{
public:
    EValueOverLimit() : std::runtime_error("The value is out of limits") {}
};
