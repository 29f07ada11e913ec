#pragma once

#include <QTextBlock>
#include <QVector>

#include <utility>

class QTextDocument;

namespace qzor {

// The warnings and errors of a log display's all-messages document, in order: for each one its
// block number there (list entry k is also block k of the warnings and errors document) and its
// block, and the runs of consecutive lines of one kind the display highlights. The document is
// not owned and must outlive the index; the display tells it of every block appended or dropped.
// GUI thread only.
class LogRunIndex
{
public:
    // First and last all-messages block number of a run; (-1, -1) when none.
    using Run = std::pair<int, int>;
    enum class Direction { Forward, Backward };

    explicit LogRunIndex(QTextDocument *allMessages) : document_(allMessages) {}

    int size() const { return numbers_.size() - head_; }
    // The all-messages block number of entry `index`.
    int entry(int index) const { return numbers_.at(head_ + index) - dropped_; }
    // The first entry whose block number is `block` or more; size() when none.
    int firstIndexNotLess(int block) const;
    // The all-messages block of entry `index`; invalid when its number lies past the document.
    QTextBlock block(int index) const;

    // Lists the document's last block, just appended.
    void appendLast(const QTextBlock &block);
    // The document's first block was removed; returns whether it was listed (and its entry gone).
    bool dropFirstBlock();
    void clear();
    // Text was removed by someone else: the kept blocks may be gone, or their places taken by
    // new ones, until ensureBlocks() finds them again by number.
    void markStale() { stale_ = true; }
    void ensureBlocks();

    // The run of warnings (`warning`) or errors nearest to `block` in `direction`, wrapping
    // around the document's end; from inside a run of the kind, that run is passed over.
    Run findRun(int block, bool warning, Direction direction) const;

private:
    QTextDocument *document_;
    // Entries are all-messages block numbers counted since the last clear; dropped_ of them
    // were removed from the front by the cap, head_ entries are no longer in use.
    QVector<int> numbers_;
    // The all-messages block of each entry, found without a search. Dropping the first block
    // removes that block only, so the others stay valid; text removed by anyone else makes them
    // stale until they are found again by number.
    QVector<QTextBlock> blocks_;
    bool stale_ = false;
    int head_ = 0;
    int dropped_ = 0;
};

} // namespace qzor
