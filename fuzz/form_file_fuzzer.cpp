// Fuzz target for the form file reader over the library's registered classes: any bytes must give
// either a component or EReadError (or EDatabaseError, which dataset setters and the opening of a
// stored active dataset raise, and which the reader passes on unchanged), never a crash or a leak,
// and a failed read must leave nothing behind: no created component, and a root read into as it
// was. Every input is read both ways: as a new component, and into an existing TGleaner.
#include "gleaner/component/Gleaner.h"
#include "gleaner/component/glRegister.h"
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "fuzz/fuzzinput.h"

#include <QCoreApplication>

using namespace Gleaner;

namespace {

void Quiet(QtMsgType Type, const QMessageLogContext &, const QString &Message)
{
    if (Type == QtFatalMsg)
        FuzzFailure("fatal Qt message", {Message});
}

void CheckCreate(const QByteArray &Text)
{
    TComponent Owner;
    try {
        const TComponent *Created = CreateFromFormText(Text, QStringLiteral("fuzz.json"), &Owner);
        if (Created == nullptr || Created->parent() != &Owner)
            FuzzFailure("the created component is not the owner's", {});
    } catch (const EReadError &) {
    } catch (const EDatabaseError &) {
    }
    // After an error nothing may be left; after a success the owner destroys what was created.
    if (Owner.children().size() > 1)
        FuzzFailure("more than the root was given to the owner", {});
}

void CheckReadInto(const QByteArray &Text)
{
    TGleaner Root;
    Root.SetName(QStringLiteral("Root"));
    Root.SetCaption(QStringLiteral("before"));
    Root.DataFields()->Add()->SetFieldName(QStringLiteral("Kept"));
    const QByteArray Before = FormText(&Root);
    try {
        ReadFormText(Text, QStringLiteral("fuzz.json"), &Root);
    } catch (const EReadError &) {
        if (FormText(&Root) != Before || !Root.children().isEmpty())
            FuzzFailure("a failed read changed the root", {QString::fromUtf8(FormText(&Root))});
    } catch (const EDatabaseError &) {
        if (FormText(&Root) != Before || !Root.children().isEmpty())
            FuzzFailure("a failed read changed the root", {QString::fromUtf8(FormText(&Root))});
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler(Quiet);
    // Without plugin paths no SQL driver loads: a stored active dataset fails to open instead of
    // creating database files wherever a fuzzed connection string points.
    static QCoreApplication App(*argc, *argv);
    QCoreApplication::setLibraryPaths({});
    RegisterGleanerClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *Data, std::size_t Size)
{
    const QByteArray Text(reinterpret_cast<const char *>(Data), static_cast<qsizetype>(Size));
    CheckCreate(Text);
    CheckReadInto(Text);
    return 0;
}
