#pragma once

#include "qzorext_export.h"

#include <QTextEdit>
#include <QWidget>

class QGroupBox;
class QZORCheckBox;
class QZORDisclosureGroupBox;
class QZORLabel;
class QZORLineEdit;

namespace ui {
namespace param {
namespace model {
class ValidateFields;
} // namespace model
} // namespace param
} // namespace ui

// The test string box of the regular-expression editor: it asks for no more room than the
// layout gives it.
class QZOREXT_EXPORT RegexTestTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    using QTextEdit::QTextEdit;
    QSize sizeHint() const override { return minimumSize(); }
};

// Writing a regular expression and trying it on a test string: each change of the expression,
// the test string or the case option (after a pause of 250 ms while typing) searches the test
// string, marks the matches and reports how many there are, or in exact-match mode whether
// the whole string matches. Patterns are PCRE2's; positions are characters. A pattern too
// costly for the test string is reported as such and marks nothing: the search never holds
// the GUI thread for long. A collapsible quick reference lists common elements; its open state
// is kept in the settings ("GUI"/"Regexp Editor Dialog"). GUI thread only.
class QZOREXT_EXPORT QZORRegExpEditor : public QWidget
{
    Q_OBJECT

public:
    explicit QZORRegExpEditor(QWidget *parent = nullptr);

    QString regexpText() const;
    void setRegexpText(QString text);
    void setRegexpFocus();
    // Exact-match mode: report whether the whole test string matches.
    void setRegexpMatches(bool exactMatch);
    // The check box's state and whether it is shown; hidden, the group title says the state.
    void setCaseSensitive(Qt::CheckState state, bool visible);
    // The validators of the expression field; owned by this editor.
    ui::param::model::ValidateFields *validatedFields() const { return validatedFields_; }

    RegexTestTextEdit *testEdit() const { return testEdit_; }
    // The number of matches marked by the last search.
    int matchCount() const { return matchCount_; }

    // A modal editor on the parent; true with the edited pattern and case option when accepted,
    // else both unchanged.
    static bool doEditDialog(QWidget *parent, QString &regexp, bool exactMatch, bool &caseSensitive,
                             bool showCaseSensitive, const QString &helpKey);

    void setupUI();

public Q_SLOTS:
    void findExpressionMatches();
    void onCaseSensitiveChanged(int state);
    void saveQuickRefState(bool opened);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateRegularExpressionTitle();
    void loadQuickRefState();

    RegexTestTextEdit *testEdit_ = nullptr;
    QZORLabel *resultsLabel_ = nullptr;
    QZORLineEdit *expressionEdit_ = nullptr;
    QZORCheckBox *caseCheckBox_ = nullptr;
    QZORDisclosureGroupBox *quickReference_ = nullptr;
    bool exactMatch_ = false;
    QGroupBox *expressionGroup_ = nullptr;
    ui::param::model::ValidateFields *validatedFields_ = nullptr;
    int matchCount_ = 0;
};
