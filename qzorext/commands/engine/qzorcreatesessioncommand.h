#pragma once

#include "commands/qzorcommand.h"
#include "qzorext_export.h"

#include <qzorcore/qzorstring.h>
#include <zor/izorsession.h>

Q_DECLARE_METATYPE(QZORStringArray)
Q_DECLARE_METATYPE(IZORSession *)

// Makes and initialises an engine session. The receiver of sessionCreated owns it; nothing
// here makes it the process session.
class QZOREXT_EXPORT QZORCreateSessionCommand : public QZORCommand
{
    Q_OBJECT
    Q_PROPERTY(IZORSession *session READ getSession)
    Q_PROPERTY(QZORStringArray directives READ getDirectives WRITE setDirectives)

public:
    QZORCreateSessionCommand();

    QString name() const override;

    IZORSession *getSession() const;
    QZORStringArray getDirectives() const;
    // Name/value pairs; an odd list gets one empty value.
    void setDirectives(const QZORStringArray &directives);
    bool initEnabled() const;
    void setInitEnabled(bool enabled);

Q_SIGNALS:
    void sessionCreated(IZORSession *session);

protected:
    ZOR_Status executeImp() override;

private:
    void logDirectives(const QZORLogLevel &level);

    IZORSession *session_ = nullptr;
    QZORStringArray directives_;
    bool initEnabled_ = true;
};
