// TLytRes: reads the template store in number order from 10000 up to the first missing or
// empty line, which ends the store.
#pragma once

#include "LytStore.h"

class TLytRes
{
public:
    explicit TLytRes(const LytStore::Lines& store = LytStore::BuiltIn());

    // Back to line 10000, end flag cleared.
    void Reset();

    // The line with the current number. A non-empty line advances the number; a missing or
    // empty line sets the end flag and keeps the number.
    QByteArray ReadLine();

    bool AtEnd() const { return end_; }
    int Number() const { return number_; }

private:
    const LytStore::Lines* store_;
    int number_ = LytStore::FirstNumber;
    bool end_ = false;
};
