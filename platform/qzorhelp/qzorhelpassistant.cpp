#include "qzorhelpassistant.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<QZORHelpAssistant> &current()
{
    static QPointer<QZORHelpAssistant> assistant;
    return assistant;
}

QZORHelpAssistant::Factory &defaultFactory()
{
    static QZORHelpAssistant::Factory factory = nullptr;
    return factory;
}

template <typename List, typename Item>
void appendBounded(List &list, const Item &item)
{
    while (list.size() >= QZORHelpAssistant::kMaxRecorded)
        list.removeFirst();
    list.append(item);
}
} // namespace

const int QZORHelpAssistant::kMaxRecorded = 1000;

QZORHelpAssistant::QZORHelpAssistant(QObject *parent) : QObject(parent) {}

QZORHelpAssistant::~QZORHelpAssistant() = default;

QZORHelpAssistant &QZORHelpAssistant::instance()
{
    if (!current()) {
        QObject *parent = QCoreApplication::instance();
        const Factory factory = defaultFactory();
        if (factory && qEnvironmentVariableIsEmpty("QZOR_HELP_RECORDER"))
            current() = factory(parent);
        if (!current())
            current() = new QZORHelpAssistant(parent);
    }
    return *current();
}

void QZORHelpAssistant::setDefaultFactory(Factory factory)
{
    defaultFactory() = factory;
}

void QZORHelpAssistant::setInstance(QZORHelpAssistant *assistant)
{
    current() = assistant;
}

bool QZORHelpAssistant::hasKeyword(const QString &keyword)
{
    if (keyword.isEmpty())
        return false;
    return instance().keywordExists(keyword);
}

bool QZORHelpAssistant::keywordExists(const QString &keyword) const
{
    appendBounded(keywordsAsked_, keyword);
    return keywords_.contains(keyword);
}

bool QZORHelpAssistant::showHelp(const QString &keyword, bool bringToFront)
{
    if (!keywords_.contains(keyword) && !bringToFront)
        return false;
    appendBounded(requests_, Request{keyword, {}, bringToFront});
    return true;
}

bool QZORHelpAssistant::showHelp(const QStringList &commands, bool bringToFront)
{
    appendBounded(requests_, Request{QString(), commands, bringToFront});
    return true;
}

void QZORHelpAssistant::addKeyword(const QString &keyword)
{
    keywords_.insert(keyword);
}

void QZORHelpAssistant::clearKeywords()
{
    keywords_.clear();
}

void QZORHelpAssistant::clearRequests()
{
    keywordsAsked_.clear();
    requests_.clear();
}
