/*
 * Installs the platform's translator once and looks message keys up through Qt. Until init has
 * succeeded, localize still works and normally yields the key itself.
 */
#include "qzorlocalizer.h"

#include "qzorfolders.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {
QTranslator *gTranslator = nullptr;
}

bool QZORLocalizer::init()
{
    if (gTranslator)
        return true;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    auto *translator = new QTranslator(app);
    // For the locale de_DE this tries names such as zor_de_DE before zor_de.
    if (!translator->load(QLocale(), QStringLiteral("zor"), QStringLiteral("_"),
                          QZORZorHome() + QStringLiteral("res"))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    gTranslator = translator;
    return true;
}

QString QZORLocalizer::localize(const QString &key)
{
    if (key.isEmpty())
        return key;
    const QString text = QCoreApplication::translate("QZORLocalizer", key.toUtf8().constData());
    // Qt returns the source text for an unknown key; this test catches an empty translation.
    return text.isEmpty() ? key : text;
}
