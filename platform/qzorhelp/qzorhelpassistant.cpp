#include "qzorhelpassistant.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<QZORHelpAssistant> &current()
{
    static QPointer<QZORHelpAssistant> assistant;
    return assistant;
}

QZORHelpAssistant::Factory &factory()
{
    static QZORHelpAssistant::Factory registered = nullptr;
    return registered;
}
} // namespace

QZORHelpAssistant::QZORHelpAssistant(QObject *parent) : QObject(parent) {}

QZORHelpAssistant::~QZORHelpAssistant() = default;

QZORHelpAssistant &QZORHelpAssistant::instance()
{
    if (!current()) {
        QObject *parent = QCoreApplication::instance();
        if (const Factory make = factory())
            current() = make(parent);
        if (!current())
            current() = new QZORHelpAssistant(parent);
    }
    return *current();
}

QZORHelpAssistant::Factory QZORHelpAssistant::defaultFactory()
{
    return factory();
}

void QZORHelpAssistant::setDefaultFactory(Factory make)
{
    factory() = make;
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

// Without a help service there is no help: no keyword exists, and only a request to bring the
// (absent) viewer to the front counts as handled, as it would with a viewer that has no topic.
bool QZORHelpAssistant::keywordExists(const QString &) const
{
    return false;
}

bool QZORHelpAssistant::showHelp(const QString &, bool bringToFront)
{
    return bringToFront;
}

bool QZORHelpAssistant::showHelp(const QStringList &, bool)
{
    return true;
}
