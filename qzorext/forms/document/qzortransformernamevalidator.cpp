/*
 * Installs the check that decides whether a transformer name is accepted and which message
 * explains a refusal.
 */
#include "forms/document/qzortransformernamevalidator.h"

#include "core/qzorloomsteadcallback.h"

QZORTransformerNameValidator::QZORTransformerNameValidator(QObject *parent) : StringValidator(parent)
{
    // The callback is looked up on each check, so one set later is used. Its absence is tested
    // first, which lets even an empty name pass. The loaded name is compared with case: loaded
    // "Clip" does not excuse an existing "clip".
    setCheck([this](const QString &name, QString &message) {
        IQZORLoomsteadCallback *callback = QZORUtil::gLoomsteadInfo;
        if (!callback)
            return true;
        if (name.isEmpty()) {
            message = tr("Name is required");
            return false;
        }
        if (name.compare(QLatin1String("main"), Qt::CaseInsensitive) == 0) {
            message = tr("Invalid name specified");
            return false;
        }
        if (!callback->transformerExists(name) || name == loadedName_)
            return true;
        message = tr("Invalid name specified - transformer exists");
        return false;
    });
    setResult(false, tr("Name is required"));
}

void QZORTransformerNameValidator::validate()
{
    setString(string());
}
