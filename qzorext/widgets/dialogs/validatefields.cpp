/*
 * Runs a blocking field check and reports its failure message to the user.
 */
#include "widgets/dialogs/validatefields_p.h"

#include "core/qzorsetcursor.h"

#include <uiparammodel/validator.h>

#include <QMessageBox>

namespace qzor {

bool validateOrWarn(const ui::param::model::ValidateFields &fields, QWidget *parent, const QString &title)
{
    QString message;
    bool valid;
    {
        // Scoped so that the wait cursor is gone before the message box opens.
        const QZORSetCursor wait(Qt::WaitCursor);
        valid = fields.blockingIsValid(message);
    }
    if (!valid)
        QMessageBox::information(parent, title, message, QMessageBox::Ok);
    return valid;
}

} // namespace qzor
