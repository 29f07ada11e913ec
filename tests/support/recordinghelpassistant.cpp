/*
 * Swaps the process-wide help assistant for one that records calls, and swaps it back. The default
 * factory decides what is made when no assistant is in place, while instance() replaces one
 * already there. The show and keyword calls then answer from the set of known keywords and fill
 * two bounded lists.
 */
#include "recordinghelpassistant.h"

#include <QCoreApplication>

namespace {
QZORHelpAssistant *makeRecorder(QObject *parent)
{
    return new RecordingHelpAssistant(parent);
}

// The factory that was registered before the recorder's.
QZORHelpAssistant::Factory &linkedFactory()
{
    static QZORHelpAssistant::Factory factory = nullptr;
    return factory;
}

// Drops from the front first, so a full list of 1000 loses its oldest item and stays at 1000.
template <typename List, typename Item>
void appendBounded(List &list, const Item &item)
{
    while (list.size() >= RecordingHelpAssistant::kMaxRecorded)
        list.removeFirst();
    list.append(item);
}
} // namespace

RecordingHelpAssistant::RecordingHelpAssistant(QObject *parent) : QZORHelpAssistant(parent) {}

RecordingHelpAssistant &RecordingHelpAssistant::instance()
{
    auto *recorder = qobject_cast<RecordingHelpAssistant *>(&QZORHelpAssistant::instance());
    if (!recorder) {
        recorder = new RecordingHelpAssistant(QCoreApplication::instance());
        setInstance(recorder);
    }
    return *recorder;
}

void RecordingHelpAssistant::installAsDefault()
{
    // A second pass would save makeRecorder as the earlier factory, and restoring would then bring
    // the recorder back.
    if (defaultFactory() == &makeRecorder)
        return;
    linkedFactory() = defaultFactory();
    setDefaultFactory(&makeRecorder);
}

void RecordingHelpAssistant::restoreDefaultFactory()
{
    if (defaultFactory() == &makeRecorder)
        setDefaultFactory(linkedFactory());
    // The factory is restored first: if no assistant is in place, instance() then makes one with
    // that factory and not another recorder.
    if (qobject_cast<RecordingHelpAssistant *>(&QZORHelpAssistant::instance()))
        setInstance(nullptr);
}

bool RecordingHelpAssistant::keywordExists(const QString &keyword) const
{
    appendBounded(keywordsAsked_, keyword);
    return keywords_.contains(keyword);
}

bool RecordingHelpAssistant::showHelp(const QString &keyword, bool bringToFront)
{
    // An unknown keyword is refused and left out of requests() unless the viewer is to come to the
    // front.
    if (!keywords_.contains(keyword) && !bringToFront)
        return false;
    appendBounded(requests_, Request{keyword, {}, bringToFront});
    return true;
}

bool RecordingHelpAssistant::showHelp(const QStringList &commands, bool bringToFront)
{
    appendBounded(requests_, Request{QString(), commands, bringToFront});
    return true;
}

void RecordingHelpAssistant::addKeyword(const QString &keyword)
{
    keywords_.insert(keyword);
}

void RecordingHelpAssistant::clearKeywords()
{
    keywords_.clear();
}

void RecordingHelpAssistant::clearRequests()
{
    keywordsAsked_.clear();
    requests_.clear();
}
