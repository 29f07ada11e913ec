/*
 * Gives the tests a command whose outcome is fixed when it is built and whose run they can watch.
 * Each run counts itself, calls the hook if one is set, then returns a status or throws as chosen;
 * only success copies the preset result into the one that state frames carry. The counts show
 * whether a run or a save happened at all.
 */
#pragma once

// Small commands whose run the tests steer: succeed, fail, throw, or call a hook.

#include "commands/qzorcommand.h"

#include <QDataStream>
#include <atomic>
#include <functional>
#include <pkv/throwable.h>
#include <stdexcept>

class TestCommand : public QZORCommand
{
    Q_OBJECT

public:
    enum Outcome { Succeed, Fail, ThrowToolkit, ThrowOther };

    explicit TestCommand(Outcome outcome = Succeed, qint32 result = 0) : outcome_(outcome), resultToSet_(result) {}

    QString name() const override { return QStringLiteral("Test Command"); }

    qint32 result() const { return result_; }
    int runs() const { return runs_; }
    int stateSaves() const { return stateSaves_; }
    void setWork(std::function<void()> work) { work_ = std::move(work); }

protected:
    ZOR_Status executeImp() override
    {
        ++runs_;
        if (work_)
            work_();
        switch (outcome_) {
        case Succeed:
            result_ = resultToSet_;
            return ZOR_SUCCESS;
        case Fail:
            return ZOR_FAILURE;
        case ThrowToolkit:
            throw pkv::ex::Throwable("TestFailure", "the test asked for it");
        case ThrowOther:
            throw std::runtime_error("not a toolkit exception");
        }
        // Reached only by a value outside the enum, which then counts as a failure.
        return ZOR_FAILURE;
    }

    void saveStateImp(QDataStream &stream) const override
    {
        ++stateSaves_;
        stream << result_;
    }

    void loadStateImp(QDataStream &stream) override { stream >> result_; }

private:
    Outcome outcome_;
    qint32 resultToSet_;
    qint32 result_ = 0;
    std::atomic<int> runs_{0};
    // Mutable because saving is const yet has to be counted.
    mutable std::atomic<int> stateSaves_{0};
    std::function<void()> work_;
};
