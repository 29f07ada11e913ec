#pragma once

#include <plugvane/plugvane_export.h>
#include <plugvane/zormessagepack.h>

#include <QHash>
#include <QString>

#include <utility>

// The engine's numbered messages in the user's language. A catalogue line is the number, a tab
// and the text, whose places %0, %1, ... take the arguments of a message pack in order.
class PLUGVANE_EXPORT ZORLocalizedMessageDatabase
{
public:
    // The shipped catalogue, then the one of the system locale's language over it.
    static ZORLocalizedMessageDatabase *instance();

    // (found, text). A number the catalogue lacks still gives a text: the number and the
    // arguments, so that nothing the engine said is lost.
    std::pair<bool, pkv::ex::UString> createFilledInMessage(const ZORMessagePack &pack) const;

    // Adds or replaces messages from catalogue text; returns how many lines were read.
    int addCatalogue(const QString &text);

private:
    ZORLocalizedMessageDatabase();
    QHash<ZOR_Int32, QString> messages_;
};
