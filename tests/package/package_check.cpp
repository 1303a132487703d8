// Checks a program built against the installed Gleaner package: after RegisterGleanerClasses the
// form file reader creates each registered class, the search component among them, and a search
// component from a form file with its stored properties and field definitions.
//   gleaner_package_check    exit status 0 when all is well, else 1
#include "gleaner/component/Gleaner.h"
#include "gleaner/component/glRegister.h"
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/objectmodel/componentregistry.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>
#include <memory>

using namespace Gleaner;

namespace {

// SaveCondition is not stored here, yet the check below expects it to be true, so that value has
// to come from the component itself. The two fields differ in DataType and AutoCheckType, which
// makes swapped entries show.
const char *const SearchForm = R"({
  "class": "TGleaner",
  "Name": "Gleaner1",
  "Caption": "查询",
  "DatabaseType": "Access",
  "MultiCondition": true,
  "DataFields": [
    {"TableName": "", "FieldName": "Name", "DisplayLabel": "姓名", "DataType": "ftString", "AutoCheckType": false},
    {"TableName": "", "FieldName": "Joined", "DisplayLabel": "入职日期", "DataType": "ftDateTime", "AutoCheckType": true}
  ]
})";

// Gathers a line for each group of properties that differs, so one run reports them together; an
// empty list means the form was read as stored. An exception from the reader passes through to
// main.
QStringList ProblemsOfSearchForm()
{
    const std::unique_ptr<TComponent> Component(CreateFromFormText(SearchForm, QStringLiteral("search.json")));
    const auto *Gleaner = qobject_cast<const TGleaner *>(Component.get());
    // Covers a null component as well as one of another class: qobject_cast gives null for both,
    // and nothing below could be checked.
    if (!Gleaner)
        return {QStringLiteral("search.json did not give a TGleaner")};
    QStringList Problems;
    if (Gleaner->Name() != QStringLiteral("Gleaner1") || Gleaner->Caption() != QStringLiteral("查询"))
        Problems << QStringLiteral("Name or Caption not read: %1, %2").arg(Gleaner->Name(), Gleaner->Caption());
    // The form stores no date quote: "#" shows that reading DatabaseType also switched the
    // dialect.
    if (Gleaner->DatabaseType() != Access || Gleaner->DateQuote() != QStringLiteral("#"))
        Problems << QStringLiteral("DatabaseType Access not applied: date quote %1").arg(Gleaner->DateQuote());
    if (!Gleaner->MultiCondition() || !Gleaner->SaveCondition())
        Problems << QStringLiteral("MultiCondition or SaveCondition wrong");
    const TDataFields *Fields = Gleaner->DataFields();
    // The count is tested first: when it is not 2, || stops there and Items(1) is not reached.
    if (Fields->Count() != 2 || Fields->Items(1)->DisplayLabel() != QStringLiteral("入职日期")
        || Fields->Items(1)->DataType() != ftDateTime || Fields->Items(0)->AutoCheckType())
        Problems << QStringLiteral("DataFields not read as stored");
    return Problems;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication App(argc, argv);
    QTextStream Out(stdout);
    // Has to run before the class list is read and before the form is loaded, as both rely on the
    // registered classes.
    RegisterGleanerClasses();

    QStringList Problems;
    const QStringList ClassNames = ComponentClassNames();
    if (!ClassNames.contains(QStringLiteral("TGleaner")))
        Problems << QStringLiteral("TGleaner is not registered (registered: %1)").arg(ClassNames.join(u' '));
    for (const QString &ClassName : ClassNames) {
        // Made without a parent, so the unique_ptr is the sole owner and deletes each object
        // before the next is created. The name compared below comes from the meta object: a class
        // lacking Q_OBJECT would report its base's name and be listed as a problem.
        const std::unique_ptr<TComponent> Made(FindComponentClass(ClassName)->Create(nullptr));
        // The registry and form files name a class without the library's namespace.
        if (QString::fromLatin1(Made->metaObject()->className()) != QStringLiteral("Gleaner::") + ClassName)
            Problems << QStringLiteral("class %1 creates a %2")
                            .arg(ClassName, QString::fromLatin1(Made->metaObject()->className()));
    }
    try {
        // If this throws, the problems it had gathered are lost with its local list, but those
        // found above stay and the exception's message joins them, so the program still prints
        // FAILED and returns 1.
        Problems << ProblemsOfSearchForm();
    } catch (const std::exception &Error) {
        Problems << QString::fromUtf8(Error.what());
    }

    for (const QString &Problem : Problems)
        Out << "Problem: " << Problem << '\n';
    Out << (Problems.isEmpty() ? "PASSED" : "FAILED") << Qt::endl;
    return Problems.isEmpty() ? 0 : 1;
}
