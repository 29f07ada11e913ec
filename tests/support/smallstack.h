#pragma once

#include <QThread>

#include <functional>

// Runs work on a thread of its own with a small stack, and returns once it is done: code that
// calls itself once per level of a deep structure runs out of it and crashes the test, where a
// work list does not. Objects the work creates belong to that thread; it runs no event loop.
inline void runOnSmallStack(const std::function<void()> &work, uint stackBytes = 256 * 1024)
{
    QThread *thread = QThread::create(work);
    thread->setStackSize(stackBytes);
    thread->start();
    thread->wait();
    delete thread;
}
