#include "LytRes.h"

TLytRes::TLytRes(const LytStore::Lines& store) : store_(&store) {}

void TLytRes::Reset()
{
    number_ = LytStore::FirstNumber;
    end_ = false;
}

QByteArray TLytRes::ReadLine()
{
    const qsizetype index = number_ - LytStore::FirstNumber;
    if (index >= 0 && index < store_->size() && !store_->at(index).isEmpty()) {
        ++number_;
        return store_->at(index);
    }
    end_ = true;
    return {};
}
