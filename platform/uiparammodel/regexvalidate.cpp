/*
 * Compiles the text as a pattern and turns a failure into a translated message; for a valid
 * pattern message stays untouched.
 */
#include <uiparammodel/regexvalidate.h>

#include <QCoreApplication>
#include <QRegularExpression>

namespace ui {
namespace param {
namespace model {

bool RegexValidateFunc(const QString &text, QString &message)
{
    const QRegularExpression re(text);
    if (re.isValid())
        return true;
    // The offset counts from 0, so offset 4 is shown as character 5.
    message = QCoreApplication::translate("RegexValidateFunc", "Invalid regular expression at character %1: %2")
                  .arg(re.patternErrorOffset() + 1)
                  .arg(re.errorString());
    return false;
}

} // namespace model
} // namespace param
} // namespace ui
