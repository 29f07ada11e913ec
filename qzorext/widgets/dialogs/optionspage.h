#pragma once

#include "qzorext_export.h"

#include <QIcon>
#include <QString>
#include <QWidget>

// One pane of the options dialog: a widget that loads, saves, resets and judges its own
// settings. The dialog calls isValid(), modified() and saveSettings() in that order when the
// user applies; the page keeps the dialog's Apply button in step through
// modificationStateChanged() (true when its widgets start to differ from what is stored, false
// after loadSettings(), after a successful saveSettings() and when unchanged again).
// GUI thread only.
class QZOREXT_EXPORT OptionsPage : public QWidget
{
    Q_OBJECT

public:
    explicit OptionsPage(QWidget *parent = nullptr);

    // The pane's entry text and tool tip; taken once, when the page is inserted.
    QString title() const { return title_; }
    // The heading shown (bold) above the page while it is current.
    QString subTitle() const { return subTitle_; }
    // The help topic of the dialog's Help button while the page is current.
    QString helpContext() const { return helpContext_; }
    QIcon icon() const { return icon_; }

    // The width of QWidget's hint and a height of 600.
    QSize sizeHint() const override;

public Q_SLOTS:
    // Writes the page's values to the settings; true on success.
    virtual bool saveSettings() = 0;
    // Puts the stored values into the page's widgets.
    virtual void loadSettings() = 0;
    // Puts the default values into the page's widgets without saving them.
    virtual void loadDefaults() = 0;
    // Whether the widgets differ from what is stored.
    virtual bool modified() const = 0;
    // Called each time the page is made current, before a loadSettings() of the same switch.
    virtual void gotSelected();
    // False with a user-facing text in message when the page's values cannot be saved.
    virtual bool isValid(QString &message) const;

Q_SIGNALS:
    void modificationStateChanged(bool modified);
    void subTitleChanged(const QString &subTitle);

protected:
    void setTitle(const QString &title) { title_ = title; }
    // Always announces the text, also when it did not change.
    void setSubTitle(const QString &subTitle);
    void setHelpContext(const QString &context) { helpContext_ = context; }
    void setIcon(const QIcon &icon) { icon_ = icon; }

private:
    QString title_;
    QString subTitle_;
    QString helpContext_;
    QIcon icon_;
};
