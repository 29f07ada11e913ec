/*
 * Gives accept() and setNextDisabled() empty bodies, so presenters override them only where
 * needed.
 */
#include "widgets/dialogs/izorwizard.h"

IZORWizard::~IZORWizard() = default;

void IZORWizard::accept() {}

void IZORWizard::setNextDisabled(bool) {}
