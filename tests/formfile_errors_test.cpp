/*
 * Feeds faulty texts to the form file reader and components it cannot store to the writer, then
 * checks the error raised and that nothing was left behind. Texts go in by two routes:
 * CreateFromFormText makes a component under an owner, ReadFormText fills one that exists. After a
 * failure the owner must have no children, and an existing root its old values and children. Probe
 * setters write to a shared log, so an empty ProbeLog() shows that a text was refused before
 * values were set. The later tests cut, swell and nest the texts up to and past 100 component
 * levels and 400 text levels.
 */
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/formprobes.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <QPointer>
#include <gtest/gtest.h>

#include <memory>

using namespace Gleaner;

namespace {

class form_file_errors : public ::testing::Test {
protected:
    // The log is shared between tests, so entries left by an earlier one would fail the checks for
    // an empty log.
    void SetUp() override { ProbeLog().clear(); }
};

struct TBadFile {
    const char *Name;
    const char *Text;
    // The expected message: the file name, mostly a path to the fault, then the reason. A
    // component stands in the path by its name; an owned one without a name by its zero-based
    // place, as in P.components[1].Tag, and a root without a name by its class, as in TProbe.Name.
    const char *Message;
};

// Files that describe a TProbe called P (or fail before they get that far).
const TBadFile BadProbeFiles[] = {
    {"not JSON", R"({"class": "TProbe",)",
     "bad.json: not a JSON text: parse error at line 1, column 20: syntax error while parsing object key - "
     "unexpected end of input; expected string literal"},
    {"not an object", "[1]", "bad.json: expected a component, found an array"},
    {"no class", R"({"Name": "P"})", "bad.json: P: no class given"},
    {"class not a text", R"({"class": 5})", "bad.json: class: expected a class name, found a number"},
    {"unknown class", R"({"class": "TNoSuch", "Name": "P"})", "bad.json: P: unknown class 'TNoSuch'"},
    {"unknown owned class", R"({"class": "TProbe", "Name": "P", "components": [{"class": "TNoSuch", "Name": "X"}]})",
     "bad.json: P.X: unknown class 'TNoSuch'"},
    {"owned component without class", R"({"class": "TProbe", "Name": "P", "components": [{"Name": "X"}]})",
     "bad.json: P.X: no class given"},
    {"unknown property", R"({"class": "TProbe", "Name": "P", "Colour": 1})", "bad.json: P.Colour: unknown property"},
    {"read-only property", R"({"class": "TProbe", "Name": "P", "Summary": "x"})",
     "bad.json: P.Summary: unknown property"},
    {"text for a boolean", R"({"class": "TProbe", "Name": "P", "MultiCondition": "yes"})",
     "bad.json: P.MultiCondition: expected a boolean, found a string"},
    {"number for a text", R"({"class": "TProbe", "Name": "P", "Caption": 5})",
     "bad.json: P.Caption: expected a string, found a number"},
    {"fraction for an integer", R"({"class": "TProbe", "Name": "P", "Tag": 1.5})",
     "bad.json: P.Tag: expected an integer, found a number"},
    {"integer out of range", R"({"class": "TProbe", "Name": "P", "Tag": 2147483648})",
     "bad.json: P.Tag: 2147483648 is out of the range of an integer"},
    {"negative integer out of range", R"({"class": "TProbe", "Name": "P", "Tag": -2147483649})",
     "bad.json: P.Tag: -2147483649 is out of the range of an integer"},
    {"text for a number", R"({"class": "TProbe", "Name": "P", "Ratio": "x"})",
     "bad.json: P.Ratio: expected a number, found a string"},
    {"number beyond a double", R"({"class": "TProbe", "Name": "P", "Ratio": 1e400})",
     "bad.json: not a JSON text: number overflow parsing '1e400'"},
    {"unknown identifier", R"({"class": "TProbe", "Name": "P", "DatabaseType": "Sybase"})",
     "bad.json: P.DatabaseType: unknown identifier 'Sybase' of TDatabaseType"},
    {"identifier in other case", R"({"class": "TProbe", "Name": "P", "DatabaseType": "oracle"})",
     "bad.json: P.DatabaseType: unknown identifier 'oracle' of TDatabaseType"},
    {"scoped identifier", R"({"class": "TProbe", "Name": "P", "DatabaseType": "DatabaseTypes::Oracle"})",
     "bad.json: P.DatabaseType: unknown identifier 'DatabaseTypes::Oracle' of TDatabaseType"},
    {"ordinal for an enumeration", R"({"class": "TProbe", "Name": "P", "DatabaseType": 2})",
     "bad.json: P.DatabaseType: expected an identifier of TDatabaseType, found a number"},
    {"collection not an array", R"({"class": "TProbe", "Name": "P", "DataFields": {}})",
     "bad.json: P.DataFields: expected an array of items, found an object"},
    {"item not an object", R"({"class": "TProbe", "Name": "P", "DataFields": [1]})",
     "bad.json: P.DataFields[0]: expected an item, found a number"},
    {"unknown item property", R"({"class": "TProbe", "Name": "P", "DataFields": [{}, {"Colour": 1}]})",
     "bad.json: P.DataFields[1].Colour: unknown property"},
    {"unknown item identifier", R"({"class": "TProbe", "Name": "P", "DataFields": [{"DataType": "ftNothing"}]})",
     "bad.json: P.DataFields[0].DataType: unknown identifier 'ftNothing' of TFieldType"},
    {"wrong item value", R"({"class": "TProbe", "Name": "P", "DataFields": [{"AutoCheckType": 0}]})",
     "bad.json: P.DataFields[0].AutoCheckType: expected a boolean, found a number"},
    {"components not an array", R"({"class": "TProbe", "Name": "P", "components": {}})",
     "bad.json: P.components: expected an array of components, found an object"},
    {"component not an object", R"({"class": "TProbe", "Name": "P", "components": ["x"]})",
     "bad.json: P.components[0]: expected a component, found a string"},
    {"error in an unnamed component", R"({"class": "TProbe", "Name": "P",
        "components": [{"class": "TProbe"}, {"class": "TProbe", "Tag": "x"}]})",
     "bad.json: P.components[1].Tag: expected an integer, found a string"},
    {"name not a text", R"({"class": "TProbe", "Name": 3})",
     "bad.json: TProbe.Name: expected a string, found a number"},
    {"dangling reference", R"({"class": "TProbe", "Name": "P", "Partner": "Nobody"})",
     "bad.json: P.Partner: no component named 'Nobody'"},
    {"reference to the wrong class", R"({"class": "TProbe", "Name": "P", "DataSet": "P"})",
     "bad.json: P.DataSet: 'P' is a TProbe, not a TDataSet"},
    {"reference not a name", R"({"class": "TProbe", "Name": "P", "Partner": null})",
     "bad.json: P.Partner: expected a component name, found null"},
    {"duplicate name", R"({"class": "TProbe", "Name": "P",
        "components": [{"class": "TProbe", "Name": "Q"}, {"class": "TProbe", "Name": "Q"}]})",
     "bad.json: P.Q.Name: duplicate name 'Q'"},
    {"duplicate of the root's name",
     R"({"class": "TProbe", "Name": "P", "components": [{"class": "TProbe", "Name": "P"}]})",
     "bad.json: P.P.Name: duplicate name 'P'"},
    {"duplicate deeper down", R"({"class": "TProbe", "Name": "P", "components": [{"class": "TProbe", "Name": "Q",
        "components": [{"class": "TProbe", "Name": "R"}]}, {"class": "TProbe", "Name": "R"}]})",
     "bad.json: P.R.Name: duplicate name 'R'"},
    {"type form files cannot hold", R"({"class": "TProbe", "Name": "P",
        "components": [{"class": "TDateProbe", "Name": "D", "When": "2024-01-01"}]})",
     "bad.json: P.D.When: properties of type QDate cannot be stored"},
};

// The integers out of range lie one step past a 32-bit int: 2147483648 is 2^31, and -2147483649 is
// one below -2^31. 1e400 exceeds a double, so the JSON library itself refuses it and the message
// has no component path. Names must be unique in the whole file, not just among siblings: in
// "duplicate deeper down" the R inside Q clashes with the R beside Q, and the error points at the
// second one.
TEST_F(form_file_errors, creating_from_a_bad_file_raises_read_error_and_creates_nothing)
{
    for (const TBadFile &Case : BadProbeFiles) {
        SCOPED_TRACE(Case.Name);
        TComponent Owner;
        EXPECT_THROW_MSG(CreateFromFormText(Case.Text, QStringLiteral("bad.json"), &Owner), EReadError, Case.Message);
        EXPECT_TRUE(Owner.children().isEmpty());
        // The log is not cleared between cases, so one logged setter would fail this case and
        // those after it. Faults that show only once the whole file is known, such as a Partner
        // that names nobody, must therefore be found before the first setter runs.
        EXPECT_TRUE(ProbeLog().isEmpty()) << "a setter ran: " << ProbeLog().join(u' ').toStdString();
    }
}

TEST_F(form_file_errors, reading_a_bad_file_into_a_window_leaves_it_as_it_was)
{
    // These texts give the window no name, except the one refused for it, so paths start with the
    // class TProbeForm although the window's objectName is "Form". References are looked up among
    // the components of the file alone: Existing is a child of the window and still counts as not
    // found. The third case has two good components ahead of the fault, so a reader that added
    // components as it went would leave them behind.
    const TBadFile Cases[] = {
        {"other class", R"({"class": "TProbe"})", "bad.json: TProbeForm: the file holds a TProbe, not a TProbeForm"},
        {"name of a window", R"({"class": "TProbeForm", "Name": "Form1"})", "bad.json: Form1.Name: unknown property"},
        {"bad component after good ones", R"({"class": "TProbeForm", "components": [
            {"class": "TProbe", "Name": "Probe1", "DataFields": [{"FieldName": "A"}]},
            {"class": "TProbeDataSet", "Name": "Data1", "components": [{"class": "TStringField", "Name": "F"}]},
            {"class": "TProbe", "Name": "Probe2", "MultiCondition": 1}]})",
         "bad.json: TProbeForm.Probe2.MultiCondition: expected a boolean, found a number"},
        {"reference to a component of the window outside the file", R"({"class": "TProbeForm", "components": [
            {"class": "TProbe", "Name": "Probe1", "Partner": "Existing"}]})",
         "bad.json: TProbeForm.Probe1.Partner: no component named 'Existing'"},
    };
    for (const TBadFile &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TProbeForm Form;
        Form.setObjectName(QStringLiteral("Form"));
        auto *Existing = new TProbe(&Form);
        Existing->SetName(QStringLiteral("Existing"));
        EXPECT_THROW_MSG(ReadFormText(Case.Text, QStringLiteral("bad.json"), &Form), EReadError, Case.Message);
        // The lists compare pointers, so this holds only if the window still has the very child it
        // had and none from the file.
        EXPECT_EQ(Form.children(), QObjectList{Existing});
        EXPECT_EQ(Form.objectName(), QStringLiteral("Form"));
    }
}

// A root with values of its own, a component it owned before the read and a dataset outside it.
struct TExistingRoot {
    // Declared ahead of Root so that it is destroyed after it, since Root refers to it through
    // DataSet.
    TProbeDataSet Outside;
    TProbe Root;
    // Owned by Root, which is its parent, so it is not deleted here. The pointer serves to
    // recognise the same object after the read.
    TProbe *Before;

    TExistingRoot()
    {
        Root.SetName(QStringLiteral("Root"));
        Root.SetCaption(QStringLiteral("before"));
        Root.SetDataSet(&Outside);
        TDataField *Field = Root.DataFields()->Add();
        Field->SetFieldName(QStringLiteral("Kept"));
        Field->SetAutoCheckType(false);
        Before = new TProbe(&Root);
        Before->SetName(QStringLiteral("Before"));
        // The setters called above write to the log too; clearing it leaves only what the read
        // under test does.
        ProbeLog().clear();
    }

    void ExpectUnchanged()
    {
        EXPECT_EQ(Root.Name(), QStringLiteral("Root"));
        EXPECT_EQ(Root.Caption(), QStringLiteral("before"));
        // The constructor sets neither DatabaseType nor Partner, so SQLServer here and the null
        // Partner below are the values a new probe has. The text with the failing component asks
        // for Oracle and a partner, and both must be undone.
        EXPECT_EQ(Root.DatabaseType(), SQLServer);
        EXPECT_EQ(Root.DataSet(), &Outside);
        EXPECT_EQ(Root.Partner(), nullptr);
        // A failed ASSERT_EQ leaves this function, which keeps Items(0) from being called on an
        // empty collection. It does not end the calling test, which goes on with its next
        // statement.
        ASSERT_EQ(Root.DataFields()->Count(), 1);
        EXPECT_EQ(Root.DataFields()->Items(0)->FieldName(), QStringLiteral("Kept"));
        EXPECT_FALSE(Root.DataFields()->Items(0)->AutoCheckType());
        EXPECT_EQ(Root.children(), QObjectList{Before});
        // The loading state must end on the failing path as well as after a complete read.
        EXPECT_FALSE(Root.IsLoading());
    }
};

// Here the text itself is well formed and the failure comes from code of the component while
// values are applied, so the reader has real changes to take back. The root's DataSet points at
// Data1, a component made from the same file, and its Partner at the root itself under its new
// name "Renamed". Both references must be gone again, with Data1 removed and the old name
// restored.
TEST_F(form_file_errors, a_failing_setter_or_loaded_passes_its_error_and_leaves_nothing_behind)
{
    // The root's own values, collection and references are set before the failure.
    const char Head[] = R"({"class": "TProbe", "Name": "Renamed", "Caption": "after", "DatabaseType": "Oracle",
        "DataSet": "Data1", "Partner": "Renamed", "DataFields": [{"FieldName": "A"}, {"FieldName": "B"}],
        "components": [{"class": "TProbeDataSet", "Name": "Data1"}, )";
    const struct {
        const char *Name;
        const char *Failing;
        const char *Message;
    } Cases[] = {
        {"setter", R"({"class": "TProbe", "Name": "Q", "Limit": -1})", "Limit must not be negative"},
        {"Loaded", R"({"class": "TProbe", "Name": "Q", "Caption": "raise in Loaded"})", "Loaded failed"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Head stops inside the components array, after Data1 and a comma. The case adds the
        // failing component Q as the last element, and "]}" closes the array and the root object.
        const QByteArray Text = QByteArray(Head) + Case.Failing + "]}";

        TExistingRoot Existing;
        try {
            ReadFormText(Text, QStringLiteral("root.json"), &Existing.Root);
            FAIL() << "no error";
        } catch (const EReadError &) {
            // This handler stands ahead of the general one so that an error turned into a read
            // error fails the test even if its message matched. The component's own exception must
            // arrive as it was raised. FAIL() returns from the test, so the cases after it are not
            // run.
            FAIL() << "wrapped";
        } catch (const Exception &Error) {
            EXPECT_EQ(Error.Message(), QString::fromUtf8(Case.Message));
        }
        Existing.ExpectUnchanged();

        TComponent Owner;
        // The same text by the other route: the new root, Data1 and Q must all be gone from Owner
        // once the exception has passed.
        EXPECT_THROW(CreateFromFormText(Text, QStringLiteral("root.json"), &Owner), Exception);
        EXPECT_TRUE(Owner.children().isEmpty());
    }
}

TEST_F(form_file_errors, a_bad_file_read_into_a_component_leaves_it_unchanged)
{
    TExistingRoot Existing;
    const char Text[] = R"({"class": "TProbe", "Name": "Renamed", "Caption": "after",
        "DataFields": [{"FieldName": "A"}], "components": [{"class": "TProbe", "Name": "Q", "Partner": "Gone"}]})";
    // The only fault is the Partner of the last component, and the root's good name, caption and
    // collection come before it in the text. Unlike a failing setter, a missing name can be told
    // from the text alone, so the log must stay empty as well.
    EXPECT_THROW(ReadFormText(Text, QStringLiteral("root.json"), &Existing.Root), EReadError);
    Existing.ExpectUnchanged();
    EXPECT_TRUE(ProbeLog().isEmpty());
}

TEST_F(form_file_errors, writing_what_a_form_file_cannot_hold_raises_write_error)
{
    // In "two components of one name" the root owns Same as component 0 and an unnamed probe as
    // component 1, which owns another Same. The second one found is reported, with its unnamed
    // owner shown by place: Root.components[1].Same.Name. In the last case When is never given a
    // value; a component with a QDate property is enough to be refused.
    const struct {
        const char *Name;
        // Gives Root the fault to be found. Whatever it creates with new gets a parent inside Root
        // and is destroyed with it.
        std::function<void(TProbe &Root, TProbeDataSet &Outside)> Build;
        const char *Message;
    } Cases[] = {
        {"reference outside the file", [](TProbe &Root, TProbeDataSet &Outside) { Root.SetDataSet(&Outside); },
         "Root.DataSet: refers to 'Outside', which is not in the file"},
        {"reference to an unnamed component",
         [](TProbe &Root, TProbeDataSet &) { Root.SetDataSet(new TProbeDataSet(&Root)); },
         "Root.DataSet: refers to a component without a name"},
        {"two components of one name",
         [](TProbe &Root, TProbeDataSet &) {
             (new TProbe(&Root))->SetName(QStringLiteral("Same"));
             (new TProbe(new TProbe(&Root)))->SetName(QStringLiteral("Same"));
         },
         "Root.components[1].Same.Name: duplicate name 'Same'"},
        {"type form files cannot hold",
         [](TProbe &Root, TProbeDataSet &) { (new TDateProbe(&Root))->SetName(QStringLiteral("D")); },
         "Root.D.When: properties of type QDate cannot be stored"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Outside is declared first so that it outlives Root, which refers to it in the first
        // case.
        TProbeDataSet Outside;
        Outside.SetName(QStringLiteral("Outside"));
        TProbe Root;
        Root.SetName(QStringLiteral("Root"));
        Case.Build(Root, Outside);
        EXPECT_THROW_MSG(FormText(&Root), EWriteError, Case.Message);
        // The path cannot be opened, yet the error expected is the one about the content, with the
        // path in front. The components must therefore be checked before the file is opened; the
        // other order would give "cannot be written" instead.
        EXPECT_THROW_MSG(WriteFormFile(QStringLiteral("/nonexistent/out.json"), &Root), EWriteError,
                         QStringLiteral("/nonexistent/out.json: ") + QString::fromUtf8(Case.Message));
    }
}

TEST_F(form_file_errors, a_file_that_cannot_be_written_raises_write_error)
{
    TProbe Root;
    // The root has nothing that cannot be stored, so the write gets as far as the file. Only the
    // start of the message is compared, and the reason after the colon is left open.
    EXPECT_THROW_MSG(WriteFormFile(QStringLiteral("/nonexistent/out.json"), &Root), EWriteError,
                     MessageStartingWith(QStringLiteral("/nonexistent/out.json: cannot be written: ")));
}

} // namespace

namespace {

// Hostile files: cut short anywhere, very large, very deep. The reader must refuse each with a
// message saying what is wrong, create nothing and never run out of stack.
class form_file_hostile : public ::testing::Test {
protected:
    void SetUp() override { ProbeLog().clear(); }
};

// Holds one of each thing the cuts should fall into: a text of multi-byte characters, an
// identifier, a reference, a collection item, a number and components two deep. The closing brace
// of the root is the last byte, so a text shorter by even one byte is incomplete.
const char GoodFile[] = R"({"class": "TProbe", "Name": "P", "Caption": "读取", "DatabaseType": "Oracle",
  "DataSet": "D", "DataFields": [{"TableName": "T", "FieldName": "A", "DataType": "ftInteger"}],
  "components": [{"class": "TProbeDataSet", "Name": "D",
    "components": [{"class": "TStringField", "Name": "F", "FieldName": "A", "DisplayWidth": 7}]}]})";

TEST_F(form_file_hostile, a_file_cut_short_anywhere_is_refused_as_no_json_text)
{
    const QByteArray Whole(GoodFile);
    {
        // The whole text must be read without an error first, or the refusals below would prove
        // nothing about the cutting. Its setters may fill the log, which is cleared before the cut
        // texts are tried.
        TComponent Owner;
        delete CreateFromFormText(Whole, QStringLiteral("bad.json"), &Owner);
        ProbeLog().clear();
    }
    // Starts with the empty text and stops one byte short of the whole. Lengths count bytes, so
    // some cuts fall inside a character of the caption, and these must be refused with the same
    // message.
    for (qsizetype Length = 0; Length < Whole.size(); ++Length) {
        SCOPED_TRACE(Whole.left(Length).toStdString());
        TComponent Owner;
        EXPECT_THROW_MSG(CreateFromFormText(Whole.left(Length), QStringLiteral("bad.json"), &Owner), EReadError,
                         MessageStartingWith(QStringLiteral("bad.json: not a JSON text: ")));
        EXPECT_TRUE(Owner.children().isEmpty());
    }
    // Checked once after the loop: nothing clears the log in between, so it speaks for all the
    // lengths.
    EXPECT_TRUE(ProbeLog().isEmpty()) << ProbeLog().join(u' ').toStdString();
}

TEST_F(form_file_hostile, bytes_that_are_no_utf8_text_are_refused)
{
    // 0xC3 opens a two-byte character, but 0x28 is no continuation byte, and 0xFF occurs nowhere
    // in UTF-8. The NUL is added as a single char because a string literal converted to QByteArray
    // would end at it. For the same reason the UTF-16 text is given its length: 7 characters of 2
    // bytes make 14.
    const struct {
        const char *Name;
        QByteArray Text;
    } Cases[] = {
        {"bad UTF-8 in a value", QByteArray(R"({"class": "TProbe", "Caption": ")") + "\xC3\x28" + "\"}"},
        {"bad UTF-8 in a key", QByteArray(R"({"class": "TProbe", ")") + "\xFF" + "\": 1}"},
        {"a NUL byte", QByteArray(R"({"class": "TProbe",)") + '\0' + R"("Caption": "x"})"},
        {"UTF-16 text", QByteArray::fromRawData("{\0\"\0c\0\"\0:\0 \0}\0", 14)},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TComponent Owner;
        EXPECT_THROW_MSG(CreateFromFormText(Case.Text, QStringLiteral("bad.json"), &Owner), EReadError,
                         MessageStartingWith(QStringLiteral("bad.json: not a JSON text: ")));
        EXPECT_TRUE(Owner.children().isEmpty());
    }
}

TEST_F(form_file_hostile, megabyte_texts_are_read_whole_or_refused_by_name)
{
    // 1 << 20 is 1,048,576 characters. This one takes three bytes in UTF-8, so the text is about 3
    // MB, and the caption must come back in full.
    const QString Big(1 << 20, u'字');
    const QByteArray BigUtf8 = Big.toUtf8();
    {
        TComponent Owner;
        const auto *Probe = qobject_cast<TProbe *>(CreateFromFormText(
            R"({"class": "TProbe", "Caption": ")" + BigUtf8 + "\"}", QStringLiteral("big.json"), &Owner));
        ASSERT_NE(Probe, nullptr);
        EXPECT_EQ(Probe->Caption(), Big);
    }
    const QString Short(1 << 20, u'x');
    const QByteArray ShortUtf8 = Short.toUtf8();
    // An unknown name is repeated in the message at its full length, with nothing cut off. In
    // "unknown class" the root has no name, so the class text appears twice, first as the path and
    // then in quotes. A value of the wrong type is described by its type only, so the big text for
    // MultiCondition does not appear in the message.
    const struct {
        const char *Name;
        QByteArray Text;
        QString Message;
    } Cases[] = {
        {"unknown property", R"({"class": "TProbe", "Name": "P", ")" + ShortUtf8 + "\": 1}",
         QStringLiteral("bad.json: P.") + Short + QStringLiteral(": unknown property")},
        {"unknown class", R"({"class": ")" + ShortUtf8 + "\"}",
         QStringLiteral("bad.json: ") + Short + QStringLiteral(": unknown class '") + Short + u'\''},
        {"text for a boolean", R"({"class": "TProbe", "Name": "P", "MultiCondition": ")" + BigUtf8 + "\"}",
         QStringLiteral("bad.json: P.MultiCondition: expected a boolean, found a string")},
        {"dangling reference", R"({"class": "TProbe", "Name": "P", "Partner": ")" + ShortUtf8 + "\"}",
         QStringLiteral("bad.json: P.Partner: no component named '") + Short + u'\''},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TComponent Owner;
        EXPECT_THROW_MSG(CreateFromFormText(Case.Text, QStringLiteral("bad.json"), &Owner), EReadError, Case.Message);
        EXPECT_TRUE(Owner.children().isEmpty());
    }
}

// Components named L1, L2, ... each owning the next, Depth levels in all.
QByteArray NestedComponents(int Depth)
{
    // Opens all the levels from the outside in, then closes them from the inside out. Only the
    // innermost has no components array, so it ends in "}" and the others in "]}". A depth of 2
    // gives L1 with a components array that holds L2. Working with loops rather than recursion
    // lets the tests ask for 100,000 levels.
    QByteArray Text;
    for (int Level = 1; Level <= Depth; ++Level) {
        Text += R"({"class": "TProbe", "Name": "L)" + QByteArray::number(Level) + '"';
        if (Level < Depth)
            Text += R"(, "components": [)";
    }
    for (int Level = Depth; Level >= 1; --Level)
        Text += Level < Depth ? "]}" : "}";
    return Text;
}

TEST_F(form_file_hostile, components_nest_a_hundred_levels_deep_and_no_deeper)
{
    {
        TComponent Owner;
        const TComponent *Root = CreateFromFormText(NestedComponents(100), QStringLiteral("deep.json"), &Owner);
        EXPECT_EQ(Root->Name(), QStringLiteral("L1"));
        // findChild searches all levels below the root, so finding L100 shows that the chain was
        // built to its end.
        EXPECT_NE(Root->findChild<TProbe *>(QStringLiteral("L100")), nullptr);
    }
    // The path stops at L101, the first component past the limit. The text of 200 components
    // expects this same message, so the reader must give up there and not at the innermost
    // component.
    QStringList Path;
    for (int Level = 1; Level <= 101; ++Level)
        Path.append(QStringLiteral("L%1").arg(Level));
    const QString TooDeep =
        QStringLiteral("bad.json: %1: components nested deeper than 100 levels").arg(Path.join(u'.'));
    // Component 201 opens the text's level 401, past what any file the reader takes needs.
    const QByteArray Deepest = NestedComponents(100000);
    // Component n opens an object at text level 2n - 1 and its array at level 2n, so component 201
    // opens level 401. The 200 components of the case before end at level 399, within the text
    // limit, which is why they get the message about components instead. indexOf counts from 0 and
    // columns from 1, hence the + 1.
    const qsizetype Column201 = Deepest.indexOf(R"({"class": "TProbe", "Name": "L201")") + 1;
    const struct {
        int Depth;
        QString Message;
    } Cases[] = {
        {101, TooDeep},
        {200, TooDeep},
        {100000, QStringLiteral("bad.json: line 1, column %1: arrays and objects nested deeper than 400 levels")
                     .arg(Column201)},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Depth);
        TComponent Owner;
        EXPECT_THROW_MSG(CreateFromFormText(NestedComponents(Case.Depth), QStringLiteral("bad.json"), &Owner),
                         EReadError, Case.Message);
        EXPECT_TRUE(Owner.children().isEmpty());
    }
}

QByteArray NestedArrays(int Depth)
{
    // A depth of 3 gives [[[]]].
    return QByteArray(Depth, '[') + QByteArray(Depth, ']');
}

QByteArray NestedObjects(int Depth)
{
    // A depth of 2 gives {"a": {"a": 1}}. The opening part is 6 bytes long, which the expected
    // columns further down rely on.
    return QByteArray(R"({"a": )").repeated(Depth) + "1" + QByteArray(Depth, '}');
}

// A text of 400 levels is read, and a value that deep refused for its type like any other; a
// key after the deep value makes the JSON library move the value within its object.
TEST_F(form_file_hostile, values_nested_as_deep_as_the_limit_are_refused_for_their_type)
{
    // Left open on purpose: each case that uses it adds a key with its value and the closing
    // brace.
    const QByteArray Probe(R"({"class": "TProbe", "Name": "P", )");
    // The depths are chosen so that the innermost bracket is at level 400 exactly. The root object
    // is level 1, so a property's value may add 399; inside the array of DataFields or components
    // two levels are taken and 398 remain; a bare array has all 400.
    const struct {
        const char *Name;
        QByteArray Text;
        const char *Message;
    } Cases[] = {
        {"arrays for a text", Probe + R"("Caption": )" + NestedArrays(399) + R"(, "Tag": 1})",
         "bad.json: P.Caption: expected a string, found an array"},
        {"objects for a number", Probe + R"("Ratio": )" + NestedObjects(399) + R"(, "Tag": 1})",
         "bad.json: P.Ratio: expected a number, found an object"},
        {"arrays for an item", Probe + R"("DataFields": [)" + NestedArrays(398) + "]}",
         "bad.json: P.DataFields[0]: expected an item, found an array"},
        {"arrays for the components", Probe + R"("components": [)" + NestedArrays(398) + "]}",
         "bad.json: P.components[0]: expected a component, found an array"},
        {"arrays for the file", NestedArrays(400), "bad.json: expected a component, found an array"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TComponent Owner;
        EXPECT_THROW_MSG(CreateFromFormText(Case.Text, QStringLiteral("bad.json"), &Owner), EReadError, Case.Message);
        EXPECT_TRUE(Owner.children().isEmpty());
    }
}

// The JSON library copies a value by recursion: a value 20,000 arrays deep followed by another
// key overflowed the stack. A text is refused at the place where it opens level 401, before the
// library reads any of it, whether it creates a component or is read into one.
TEST_F(form_file_hostile, values_nested_deeper_than_the_limit_are_refused_where_they_pass_it)
{
    const QByteArray Probe(R"({"class": "TProbe", "Name": "P", )");
    const QByteArray Caption = Probe + R"("Caption": )";
    const QByteArray Ratio = Probe + R"("Ratio": )";
    const QByteArray Items = Probe + R"("DataFields": [)";
    const QByteArray Components = Probe + R"("components": [)";
    // For nested objects the 400th brace is the one at level 401. The 399 before it take 6 bytes
    // each, so its column is Ratio.size() + 399 * 6 + 1. In "on a later line" a line break follows
    // the first brace, so that brace no longer counts towards the column and the result is one
    // less than for a single line.
    const struct {
        const char *Name;
        QByteArray Text;
        // The column, counted from 1, of the bracket that opens level 401. After Caption, with one
        // level open, that is the 400th bracket, at offset Caption.size() + 399 and so in column
        // Caption.size() + 400. Items and Components have two levels open, so there it is the
        // 399th. Caption ends with the space before the value, so its size is the offset of the
        // first bracket.
        qsizetype Column;
    } Cases[] = {
        {"one level too deep", Caption + NestedArrays(400) + R"(, "Tag": 1})", Caption.size() + 400},
        {"20,000 arrays and a key after them", Caption + NestedArrays(20000) + R"(, "Tag": 1})", Caption.size() + 400},
        {"arrays for a text", Caption + NestedArrays(100000) + "}", Caption.size() + 400},
        {"objects for a number", Ratio + NestedObjects(100000) + "}", Ratio.size() + 399 * 6 + 1},
        {"arrays for an item", Items + NestedArrays(100000) + "]}", Items.size() + 399},
        {"arrays for the components", Components + NestedArrays(100000) + "]}", Components.size() + 399},
        {"arrays for the file", NestedArrays(100000), 401},
        {"on a later line", "{\n" + Caption.mid(1) + NestedArrays(400) + "}", Caption.size() + 400 - 1},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Only the last case starts with a brace and a line break, and its deep value is on the
        // second line.
        const qsizetype Line = Case.Text.startsWith("{\n") ? 2 : 1;
        const QString Message = QStringLiteral("bad.json: line %1, column %2: arrays and objects nested deeper than "
                                               "400 levels")
                                    .arg(Line)
                                    .arg(Case.Column);
        TComponent Owner;
        EXPECT_THROW_MSG(CreateFromFormText(Case.Text, QStringLiteral("bad.json"), &Owner), EReadError, Message);
        EXPECT_TRUE(Owner.children().isEmpty());
        TProbe Root;
        Root.SetCaption(QStringLiteral("before"));
        // SetCaption above may have written to the log, and the check below is to see only what
        // the refused read does.
        ProbeLog().clear();
        EXPECT_THROW_MSG(ReadFormText(Case.Text, QStringLiteral("bad.json"), &Root), EReadError, Message);
        EXPECT_EQ(Root.Caption(), QStringLiteral("before"));
        EXPECT_TRUE(ProbeLog().isEmpty()) << ProbeLog().join(u' ').toStdString();
    }
}

// Of a key given twice the JSON library keeps the last without a word, so neither is taken.
TEST_F(form_file_hostile, a_key_given_twice_in_one_object_is_refused_where_it_comes_again)
{
    const struct {
        const char *Name;
        QByteArray Text;
        const char *Message;
    } Cases[] = {
        {"a property", R"({"class": "TProbe", "Name": "P", "Caption": "a", "Caption": "b"})",
         "bad.json: line 1, column 50: duplicate key 'Caption'"},
        {"the class", R"({"class": "TProbe", "class": "TNoSuch"})",
         "bad.json: line 1, column 21: duplicate key 'class'"},
        {"spelt with an escape", R"({"class": "TProbe", "Caption": "a", "Capt\u0069on": "b"})",
         "bad.json: line 1, column 37: duplicate key 'Caption'"},
        {"in a collection item",
         R"({"class": "TProbe", "DataFields": [{"FieldName": "A"}, {"FieldName": "B", "FieldName": "C"}]})",
         "bad.json: line 1, column 75: duplicate key 'FieldName'"},
        {"in an owned component",
         "{\"class\": \"TProbe\", \"components\": [\n  {\"class\": \"TProbe\", \"Tag\": 1,\n   \"Tag\": 2}]}",
         "bad.json: line 3, column 4: duplicate key 'Tag'"},
        {"a key of no property", R"({"class": "TProbe", "Colour": 1, "Colour": 1})",
         "bad.json: line 1, column 34: duplicate key 'Colour'"},
        {"in a file that is no component", R"([{"a": 1, "a": 2}])", "bad.json: line 1, column 11: duplicate key 'a'"},
        {"and a syntax error after it", R"({"class": "TProbe", "Tag": 1, "Tag": 2,})",
         "bad.json: not a JSON text: parse error at line 1, column 40: syntax error while parsing object key - "
         "unexpected '}'; expected string literal"},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TComponent Owner;
        EXPECT_THROW_MSG(CreateFromFormText(Case.Text, QStringLiteral("bad.json"), &Owner), EReadError, Case.Message);
        EXPECT_TRUE(Owner.children().isEmpty());
        EXPECT_TRUE(ProbeLog().isEmpty()) << ProbeLog().join(u' ').toStdString();
    }
}

// Keys are told from values and from the text inside strings: one key in several objects, a
// value or a string that looks like a key, brackets and escaped quotes inside strings.
TEST_F(form_file_hostile, keys_that_only_look_alike_are_read)
{
    // The DisplayLabel ends in an escaped backslash and then the real closing quote; taking that
    // backslash as an escape for the quote would run past the end of the string. In Q's caption
    // the quotes are escaped, and ending the string at the first of them would turn the rest into
    // a second Caption key. FieldName occurs in two items, each an object with keys of its own.
    const char Text[] = R"({"class": "TProbe", "Name": "P", "Caption": "Caption",
        "DataFields": [{"FieldName": "A", "DisplayLabel": "\"FieldName\": {[\\"}, {"FieldName": "B"}],
        "components": [{"class": "TProbe", "Name": "Q", "Caption": "\", \"Caption\": \"x"}]})";
    TComponent Owner;
    auto *Probe = qobject_cast<TProbe *>(CreateFromFormText(Text, QStringLiteral("good.json"), &Owner));
    ASSERT_NE(Probe, nullptr);
    EXPECT_EQ(Probe->Caption(), QStringLiteral("Caption"));
    ASSERT_EQ(Probe->DataFields()->Count(), 2);
    // The escapes are resolved in the stored value: the quotes stand bare and a single backslash
    // is left at the end.
    EXPECT_EQ(Probe->DataFields()->Items(0)->DisplayLabel(), QStringLiteral(R"("FieldName": {[\)"));
    EXPECT_EQ(Probe->DataFields()->Items(1)->FieldName(), QStringLiteral("B"));
    const auto *Owned = Probe->findChild<TProbe *>(QStringLiteral("Q"));
    ASSERT_NE(Owned, nullptr);
    EXPECT_EQ(Owned->Caption(), QStringLiteral(R"(", "Caption": "x)"));
}

} // namespace
