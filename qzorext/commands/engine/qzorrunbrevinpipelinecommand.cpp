/*
 * Runs one feature through a temporary pipeline holding a Python factory and keeps the picture
 * location found on the resulting feature. setFeature has to come before the run, and pngLoc holds
 * the new location only after the run succeeds. When a run fails the feature stays with the
 * command, and the destructor destroys it.
 */
#include "commands/engine/qzorrunbrevinpipelinecommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izorfactorypipeline.h>

QZOR_REGISTER_COMMAND(QZORRunBrevinPipelineCommand);

namespace {

const char kPipelineName[] = "brevinPipeline";
const char kFactoryDefinition[] =
    "FACTORY_DEF * PythonFactory FACTORY_NAME ChartGenerator INPUT FEATURE_TYPE ChartGenerator_FROMGUI_PROCESSED "
    "PYTHON_NAMESPACE ZOROBJECTS SYMBOL_NAME chartgenerator.ChartGenerator OUTPUT PYOUTPUT FEATURE_TYPE Output";
const char kPictureAttribute[] = "zor_cg_png_location";

} // namespace

QZORRunBrevinPipelineCommand::QZORRunBrevinPipelineCommand(QObject *) : QZORCommand(nullptr) {}

QZORRunBrevinPipelineCommand::~QZORRunBrevinPipelineCommand()
{
    if (!feature_)
        return;
    if (IZORSession *session = QZORGetSession())
        session->destroyFeature(feature_);
}

QString QZORRunBrevinPipelineCommand::name() const
{
    return tr("Run Brevin Pipeline Command");
}

void QZORRunBrevinPipelineCommand::setFeature(IZORFeature *feature)
{
    feature_ = feature;
}

// Returns the member itself, not a copy, so the reference is valid only as long as the command and
// shows a later run's result.
QZORString &QZORRunBrevinPipelineCommand::pngLoc()
{
    return pngLoc_;
}

ZOR_Status QZORRunBrevinPipelineCommand::executeImp()
{
    IZORSession *session = getSession();
    if (isAborted() || !session)
        return ZOR_FAILURE;
    IZORFactoryPipeline *pipeline = session->createFactoryPipeline(kPipelineName, nullptr);
    if (!pipeline)
        return ZOR_FAILURE;

    // For every exit between here and the final cleanup: it destroys the pipeline, which would
    // otherwise outlive this call, and leaves feature_ set.
    const auto fail = [session, &pipeline] {
        session->destroyFactoryPipeline(pipeline);
        return ZOR_FAILURE;
    };
    if (pipeline->addFactories(kFactoryDefinition, " ") != ZOR_SUCCESS)
        return fail();
    if (!feature_)
        return fail();
    if (pipeline->processFeature(*feature_) != ZOR_SUCCESS)
        return fail();
    if (pipeline->allDone() != ZOR_SUCCESS)
        return fail();
    // The output is written over the input object, so the attribute read below comes from the
    // pipeline's result.
    if (pipeline->getOutputFeature(*feature_) != ZOR_SUCCESS)
        return fail();
    // Read aside so that a feature without the attribute leaves the old location in place.
    QZORString location;
    if (feature_->getAttribute(kPictureAttribute, location) != ZOR_TRUE)
        return fail();
    pngLoc_ = location;

    session->destroyFactoryPipeline(pipeline);
    session->destroyFeature(feature_);
    // Keeps the destructor from destroying the feature a second time; another run fails until
    // setFeature supplies a new one.
    feature_ = nullptr;
    return ZOR_SUCCESS;
}
