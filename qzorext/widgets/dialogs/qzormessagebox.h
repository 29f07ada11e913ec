#pragma once

#include "qzorext_export.h"

#include <QByteArray>
#include <QHash>
#include <QMessageBox>

class QZORCheckBox;

// A message the user chose not to see again, remembered by the SHA-1 digest of its identifier
// under "Dialog IDs to Skip" in the product settings (never the text itself). The list only
// grows; an entry that is not a 20-byte digest is ignored.
class QZOREXT_EXPORT QZORSavedContext
{
public:
    explicit QZORSavedContext(const QString &identifier);

    bool exists() const;
    void save();

private:
    QByteArray digest_;
};

// The library's message box, shown through the static functions: a bold first line over a
// second text, a detail text, a Help button and F1 for a help keyword (shown only when the help
// knows it; Help never closes the box), "zorhelp://" links to help topics, a "Skip this warning
// in the future" check box and custom button texts. Texts are shown literally except the simple
// markup and the http, https, mailto and help links the library's own texts use; a web or mail
// link shows its address written out after it (the texts often relay a server's or engine's
// message), and the detail text is plain text. Each function
// returns after the box closed; an empty title takes the parent window's, else a default one.
// GUI thread only.
class QZOREXT_EXPORT QZORMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    // Skip options: RememberSkip means a remembered box is not shown again; either bit puts
    // the check box into the box.
    enum SkipOption { RememberSkip = 1, OfferSkip = 2 };

    static void showInformation(QWidget *parent, const QString &text, const QString &secondText = QString(),
                                const QString &title = QString());
    static void showError(QWidget *parent, const QString &text, const QString &secondText = QString(),
                          const QString &title = QString(), const QString &helpKeyword = QString());
    // With ask: Yes and No, true only for Yes; without: OK, always true (also when skipped).
    static bool showWarning(QWidget *parent, const QString &text, const QString &secondText = QString(),
                            const QString &helpKeyword = QString(), const QString &title = QString(),
                            const QString &messageId = QString(), bool ask = false, bool skippable = false);
    // A non-empty yesText labels Yes with it and No with "Cancel". True for Yes.
    static bool showQuestion(QWidget *parent, const QString &text, const QString &secondText = QString(),
                             const QString &title = QString(), const QString &yesText = QString());
    static bool showOkCancel(QWidget *parent, const QString &text, const QString &secondText = QString(),
                             const QString &title = QString());
    static QMessageBox::StandardButton showYesNoCancelQuestion(QWidget *parent, const QString &text,
                                                               const QString &secondText, const QString &title,
                                                               const QHash<int, QString> &buttonTexts);

    // The general form. The identifier is messageId, or the composed text when it is empty.
    // A box remembered as skipped (with RememberSkip) returns defaultButton at once and leaves
    // skipChosen alone; otherwise skipChosen tells whether the user ticked the check box.
    static QMessageBox::StandardButton showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                      const QString &text, const QString &secondText,
                                                      const QString &detailedText, const QString &checkBoxText,
                                                      const QString &helpKeyword, const QString &messageId,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton, int skipOptions,
                                                      bool &skipChosen, const QHash<int, QString> &buttonTexts);
    static QMessageBox::StandardButton showMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                      const QString &text, const QString &secondText,
                                                      const QString &detailedText, QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton, int skipOptions,
                                                      bool &skipChosen);

    bool dontRemindMeAgainChecked() const;
    // Does nothing on a box without the check box.
    void setCheckBoxMessage(const QString &text);

public Q_SLOTS:
    // Going from hidden to visible, the box is first placed by centerWindow().
    void setVisible(bool visible) override;
    bool onHelpRequested();
    void onLinkActivated(const QString &link);

protected:
    QZORMessageBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                   QMessageBox::StandardButtons buttons, int skipOptions, QWidget *parent, Qt::WindowFlags f);

    bool eventFilter(QObject *object, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool skippable_ = false;
    QZORCheckBox *checkBox_ = nullptr;
    QString helpKeyword_;
    QPushButton *helpButton_ = nullptr;
};
