#include "qzorhelpassistant.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<QZORHelpAssistant> &current()
{
    static QPointer<QZORHelpAssistant> assistant;
    return assistant;
}
} // namespace

QZORHelpAssistant::QZORHelpAssistant(QObject *parent) : QObject(parent) {}

QZORHelpAssistant::~QZORHelpAssistant() = default;

QZORHelpAssistant &QZORHelpAssistant::instance()
{
    if (!current())
        current() = new QZORHelpAssistant(QCoreApplication::instance());
    return *current();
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
    keywordsAsked_.append(keyword);
    return keywords_.contains(keyword);
}

bool QZORHelpAssistant::showHelp(const QString &keyword, bool bringToFront)
{
    if (!keywords_.contains(keyword) && !bringToFront)
        return false;
    requests_.append({keyword, {}, bringToFront});
    return true;
}

bool QZORHelpAssistant::showHelp(const QStringList &commands, bool bringToFront)
{
    requests_.append({QString(), commands, bringToFront});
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
