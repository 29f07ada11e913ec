// Throughput of the engine thread: trivial commands created, posted, finished and freed, beside
// the same number of bare events created, posted and handled on a thread of their own (the
// baseline). Both sides pay for making and freeing what they post. The commands should reach at
// least 60% of the baseline's rate.
#include "commands/qzorcommand.h"
#include "commands/qzorsingleworkerthreadcommandmanager_p.h"
#include "qzorbench.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSemaphore>
#include <QSharedPointer>
#include <QThread>
#include <atomic>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kCount = 100000;

class TrivialCommand : public QZORCommand
{
protected:
    ZOR_Status executeImp() override { return ZOR_SUCCESS; }
};

class CountingReceiver : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (++handled == target)
            done.release();
        return true;
    }
    std::atomic<int> handled{0};
    int target = 0;
    QSemaphore done;
};

void BM_BarePostedEvents(benchmark::State &state)
{
    QThread thread;
    CountingReceiver receiver;
    receiver.moveToThread(&thread);
    thread.start();
    for (auto _ : state) {
        receiver.handled = 0;
        receiver.target = kCount;
        for (int i = 0; i < kCount; ++i)
            QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        receiver.done.acquire();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    thread.quit();
    thread.wait();
}

void BM_CommandsOnTheEngineThread(benchmark::State &state)
{
    QZORSingleWorkerThreadCommandManager manager;
    std::vector<QSharedPointer<QZORCommand>> commands;
    commands.reserve(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            commands.emplace_back(new TrivialCommand);
            manager.postCommand(commands.back());
        }
        // One thread runs them in posting order, so the last one ends the batch.
        commands.back()->waitForFinished();
        commands.clear();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    qzorbench::compareWith(state, "BM_BarePostedEvents", "items_per_second", qzorbench::Target::AtLeast, 0.6);
}

BENCHMARK(BM_BarePostedEvents)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CommandsOnTheEngineThread)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
