#include "editors/log/qzorlogrunindex_p.h"

#include <qzorcore/qzorloglevel.h>

#include <QTextDocument>

namespace qzor {

int LogRunIndex::firstIndexNotLess(int block) const
{
    int low = 0;
    int high = size();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (entry(mid) < block)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

QTextBlock LogRunIndex::block(int index) const
{
    return stale_ ? document_->findBlockByNumber(entry(index)) : blocks_.at(head_ + index);
}

void LogRunIndex::appendLast(const QTextBlock &block)
{
    numbers_.append(document_->blockCount() - 1 + dropped_);
    blocks_.append(block);
}

bool LogRunIndex::dropFirstBlock()
{
    const bool listed = size() > 0 && entry(0) == 0;
    if (listed) {
        ++head_;
        // Entries go from the front one by one: they are removed in bulk once they are most.
        if (head_ > 4096 && head_ * 2 > numbers_.size()) {
            numbers_.remove(0, head_);
            blocks_.remove(0, head_);
            head_ = 0;
        }
    }
    ++dropped_;
    return listed;
}

void LogRunIndex::clear()
{
    numbers_.clear();
    blocks_.clear();
    stale_ = false;
    head_ = 0;
    dropped_ = 0;
}

void LogRunIndex::ensureBlocks()
{
    if (!stale_)
        return;
    // A number past the document gives an invalid block, which the callers pass over.
    for (int k = 0; k < size(); ++k)
        blocks_[head_ + k] = document_->findBlockByNumber(entry(k));
    stale_ = false;
}

LogRunIndex::Run LogRunIndex::findRun(int block, bool warning, Direction direction) const
{
    const int n = size();
    if (n == 0)
        return Run(-1, -1);
    const int step = direction == Direction::Forward ? 1 : -1;
    auto ofKind = [&](int k) { return (this->block(k).userState() == QZORLogLevel::WARN) == warning; };
    // The nearest entry past `block` in the search's direction.
    int k = step > 0 ? firstIndexNotLess(block + 1) : firstIndexNotLess(block) - 1;
    if (k >= 0 && k < n && block >= 0 && block < document_->blockCount()) {
        const int blockLevel = document_->findBlockByNumber(block).userState();
        const bool blockOfKind =
            (blockLevel == QZORLogLevel::WARN && warning) || (blockLevel == QZORLogLevel::ERROR && !warning);
        if (blockOfKind) {
            for (int expected = block + step; k >= 0 && k < n && entry(k) == expected && ofKind(k); expected += step)
                k += step;
        }
    }
    // k may lie one past either end here: the walk wraps around.
    for (int i = 0; i < n; ++i) {
        const int index = ((k + step * i) % n + n) % n;
        if (!ofKind(index))
            continue;
        int end = entry(index);
        for (int j = index + step; j >= 0 && j < n && entry(j) == end + step && ofKind(j); j += step)
            end += step;
        return step > 0 ? Run(entry(index), end) : Run(end, entry(index));
    }
    return Run(-1, -1);
}

} // namespace qzor
