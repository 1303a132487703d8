/*
 * Checks that forms and components survive the trip through JSON text: FormText writes an object,
 * ReadFormText fills one that already exists, and CreateFromFormText makes the root as well, with
 * file versions of the same steps. One sample text is both the expected output and the input, so a
 * change in the written layout breaks several tests at once. The probe classes record what happens
 * to them in a shared log, which lets tests compare the order of events exactly. That order is
 * creation, plain properties and collections, references between components, and last Loaded.
 */
#include "gleaner/platform/formfiles/formfile.h"
#include "gleaner/platform/objectmodel/classname_p.h"
#include "gleaner/platform/objectmodel/exception.h"
#include "support/formprobes.h"
#include "support/qtprinters.h"
#include "support/throwsmessage.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace Gleaner;

namespace {

class form_file : public ::testing::Test {
protected:
    // The log is shared by the tests of the process, and some of them compare all of it, so
    // entries left by an earlier test would make them fail.
    void SetUp() override { ProbeLog().clear(); }
};

// Appends one definition and sets its five stored values. The collection makes the item and
// destroys it on Clear, so the returned pointer is borrowed: don't delete it, and don't use it
// after the collection is emptied.
TDataField *AddDefinition(TDataFields &Fields, const QString &Table, const QString &Name, const QString &Label,
                          TFieldType Type, bool AutoCheck)
{
    TDataField *Field = Fields.Add();
    Field->SetTableName(Table);
    Field->SetFieldName(Name);
    Field->SetDisplayLabel(Label);
    Field->SetDataType(Type);
    Field->SetAutoCheckType(AutoCheck);
    return Field;
}

// The shape of the demo's window file: a dataset with persistent fields and a search component
// that refers to it.
const char DemoShapedText[] = R"({
  "class": "TProbeForm",
  "components": [
    {
      "class": "TProbeDataSet",
      "Name": "ADODataSet1",
      "components": [
        {
          "class": "TStringField",
          "Name": "ADODataSet1CompanyID",
          "FieldName": "CompanyID",
          "DisplayLabel": "公司编号",
          "DisplayWidth": 19
        },
        {
          "class": "TIntegerField",
          "Name": "ADODataSet1EmployeeCount",
          "FieldName": "EmployeeCount"
        }
      ]
    },
    {
      "class": "TProbe",
      "Name": "Gleaner1",
      "Caption": "快速查询---Brannock",
      "DataSet": "ADODataSet1",
      "DatabaseType": "Access",
      "DataFields": [
        {
          "TableName": "CompanyInfo",
          "FieldName": "CompanyID",
          "DisplayLabel": "公司ID",
          "DataType": "ftWideString",
          "AutoCheckType": false
        },
        {
          "TableName": "CompanyInfo",
          "FieldName": "CompanyName",
          "DisplayLabel": "公司名称",
          "DataType": "ftString",
          "AutoCheckType": false
        }
      ]
    }
  ]
}
)";

// Builds by hand the objects that the sample describes and compares the raw text. Parsing both
// sides first would hide a wrong order, because QJsonObject sorts its keys. The written order
// doesn't follow the calls here: DataSet is set after DatabaseType but stands before it in the
// text.
TEST_F(form_file, writes_class_name_stored_properties_in_order_and_owned_components)
{
    // The objects made with new below hang on Form, directly or through DataSet, so none of them
    // is deleted by hand.
    TProbeForm Form;
    auto *DataSet = new TProbeDataSet(&Form);
    DataSet->SetName(QStringLiteral("ADODataSet1"));
    auto *Id = new TStringField(DataSet);
    Id->SetName(QStringLiteral("ADODataSet1CompanyID"));
    Id->SetFieldName(QStringLiteral("CompanyID"));
    Id->SetDisplayLabel(QStringLiteral("公司编号"));
    Id->SetDisplayWidth(19);
    // Neither a label nor a width is set for this field, and the expected entry therefore has no
    // DisplayLabel and no DisplayWidth.
    auto *Count = new TIntegerField(DataSet);
    Count->SetName(QStringLiteral("ADODataSet1EmployeeCount"));
    Count->SetFieldName(QStringLiteral("EmployeeCount"));
    auto *Probe = new TProbe(&Form);
    Probe->SetName(QStringLiteral("Gleaner1"));
    Probe->SetCaption(QStringLiteral("快速查询---Brannock"));
    Probe->SetDatabaseType(Access);
    Probe->SetDataSet(DataSet);
    AddDefinition(*Probe->DataFields(), QStringLiteral("CompanyInfo"), QStringLiteral("CompanyID"),
                  QStringLiteral("公司ID"), ftWideString, false);
    AddDefinition(*Probe->DataFields(), QStringLiteral("CompanyInfo"), QStringLiteral("CompanyName"),
                  QStringLiteral("公司名称"), ftString, false);
    new QWidget(&Form); // a control of the window, not a component: not in the file

    EXPECT_EQ(QString::fromUtf8(FormText(&Form)), QString::fromUtf8(DemoShapedText));
}

// Starts from the sample, which the test before this one shows to be what a written form looks
// like, so one read and one write cover the whole round.
TEST_F(form_file, write_read_write_gives_the_same_text)
{
    TProbeForm Form;
    ReadFormText(DemoShapedText, QStringLiteral("Unit1.json"), &Form);
    EXPECT_EQ(QString::fromUtf8(FormText(&Form)), QString::fromUtf8(DemoShapedText));

    auto *Probe = Form.findChild<TProbe *>(QStringLiteral("Gleaner1"));
    ASSERT_NE(Probe, nullptr);
    EXPECT_EQ(Probe->Owner(), &Form);
    EXPECT_EQ(Probe->Caption(), QStringLiteral("快速查询---Brannock"));
    // The text holds just the name "ADODataSet1". Comparing pointers proves that the name led to
    // the very dataset created from the same text.
    EXPECT_EQ(Probe->DataSet(), Form.findChild<TDataSet *>(QStringLiteral("ADODataSet1")));
}

// Writes a probe, lets CreateFromFormText choose the class from the text, and compares the values
// one by one and then the whole text. The result is a TComponent pointer, so the cast is also the
// check that the right class was made.
TEST_F(form_file, a_created_root_round_trips_with_every_kind_of_value)
{
    TProbe Probe;
    Probe.SetName(QStringLiteral("Probe1"));
    Probe.SetTag(-3);
    // Quotes, a backslash and Chinese characters in one string: JSON has to escape the first two
    // kinds and must bring all of them back unchanged.
    Probe.SetCaption(QStringLiteral("O'Brien \"quoted\" \\ 快速"));
    Probe.SetDatabaseType(Oracle);
    Probe.SetMultiCondition(true);
    Probe.SetSaveCondition(false);
    // 0.25 is a power of two and exact in binary, which is why the copy can be compared with plain
    // equality below.
    Probe.SetRatio(0.25);
    // The largest signed 32-bit value, to show that nothing is lost or wrapped at the upper end.
    Probe.SetLimit(2147483647);
    Probe.SetPartner(&Probe);
    const QByteArray Text = FormText(&Probe);

    // Owner has to be declared before Read. Locals are destroyed in reverse order, so the smart
    // pointer deletes the component first; the other way round Owner would already have freed it.
    TComponent Owner;
    std::unique_ptr<TComponent> Read(CreateFromFormText(Text, QStringLiteral("probe.json"), &Owner));
    auto *Copy = qobject_cast<TProbe *>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Owner(), &Owner);
    EXPECT_EQ(Copy->Name(), QStringLiteral("Probe1"));
    EXPECT_EQ(Copy->Tag(), -3);
    EXPECT_EQ(Copy->Caption(), Probe.Caption());
    EXPECT_EQ(Copy->DatabaseType(), Oracle);
    EXPECT_TRUE(Copy->MultiCondition());
    EXPECT_FALSE(Copy->SaveCondition());
    EXPECT_EQ(Copy->Ratio(), 0.25);
    EXPECT_EQ(Copy->Limit(), 2147483647);
    // The probe was its own partner. The name must lead to the new object, not to the probe that
    // was written, although both are called "Probe1" and both are alive.
    EXPECT_EQ(Copy->Partner(), Copy);
    EXPECT_EQ(FormText(Copy), Text);
}

// Each case changes a new probe or field, writes that one object and looks at one key. Several
// properties appear twice, at the default and away from it, so that both leaving out and writing
// are shown. Note that the default of SaveCondition is true, so false is the value that gets
// written.
TEST_F(form_file, defaults_are_left_out)
{
    // Says which of the two objects a case writes. Both are passed to every Change function, so
    // that one function type fits all the cases.
    enum TWritten { OfProbe, OfField };
    // QJsonObject::value gives Undefined for a key that isn't there. It differs from null and from
    // an empty string, so a key written with an empty value doesn't pass as left out.
    const QJsonValue LeftOut(QJsonValue::Undefined);
    // Not every creation value is left out. Caption, DatabaseType, DataFields and FieldName are
    // written even when untouched, as "", "SQLServer", [] and "". Summary is read-only and stays
    // out even after Caption has been set.
    const struct {
        const char *Name;
        TWritten Of;
        std::function<void(TProbe &, TField &)> Change;
        const char *Key;
        QJsonValue Written;
    } Cases[] = {
        {"Tag 0", OfProbe, [](TProbe &, TField &) {}, "Tag", LeftOut},
        {"Tag 5", OfProbe, [](TProbe &P, TField &) { P.SetTag(5); }, "Tag", 5},
        {"MultiCondition False", OfProbe, [](TProbe &, TField &) {}, "MultiCondition", LeftOut},
        {"MultiCondition True", OfProbe, [](TProbe &P, TField &) { P.SetMultiCondition(true); }, "MultiCondition",
         true},
        {"SaveCondition True", OfProbe, [](TProbe &, TField &) {}, "SaveCondition", LeftOut},
        {"SaveCondition False", OfProbe, [](TProbe &P, TField &) { P.SetSaveCondition(false); }, "SaveCondition",
         false},
        {"no DataSet", OfProbe, [](TProbe &, TField &) {}, "DataSet", LeftOut},
        {"empty name", OfProbe, [](TProbe &, TField &) {}, "Name", LeftOut},
        {"Caption without stored-condition", OfProbe, [](TProbe &, TField &) {}, "Caption", QString()},
        {"DatabaseType without stored-condition", OfProbe, [](TProbe &, TField &) {}, "DatabaseType",
         QStringLiteral("SQLServer")},
        {"empty collection", OfProbe, [](TProbe &, TField &) {}, "DataFields", QJsonArray()},
        {"read-only property", OfProbe, [](TProbe &P, TField &) { P.SetCaption(QStringLiteral("x")); }, "Summary",
         LeftOut},
        {"field without own label", OfField, [](TProbe &, TField &F) { F.SetFieldName(QStringLiteral("Id")); },
         "DisplayLabel", LeftOut},
        {"field with own label", OfField, [](TProbe &, TField &F) { F.SetDisplayLabel(QStringLiteral("编号")); },
         "DisplayLabel", QStringLiteral("编号")},
        {"field width of its type", OfField, [](TProbe &, TField &) {}, "DisplayWidth", LeftOut},
        {"field width changed", OfField, [](TProbe &, TField &F) { F.SetDisplayWidth(3); }, "DisplayWidth", 3},
        {"data field", OfField, [](TProbe &, TField &) {}, "FieldKind", LeftOut},
        {"calculated field", OfField, [](TProbe &, TField &F) { F.SetFieldKind(fkCalculated); }, "FieldKind",
         QStringLiteral("fkCalculated")},
        {"field without name", OfField, [](TProbe &, TField &) {}, "FieldName", QString()},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TProbe Probe;
        TProbeDataSet DataSet;
        // Declared after its dataset, so the field is destroyed while the dataset it belongs to
        // still exists.
        TStringField Field(&DataSet);
        Case.Change(Probe, Field);
        // The cast gives both branches a common type; TProbe and TStringField pointers don't
        // convert to each other. A field is written here as a root of its own.
        const QObject *Written = Case.Of == OfProbe ? static_cast<QObject *>(&Probe) : &Field;
        const QJsonObject Json = QJsonDocument::fromJson(FormText(Written)).object();
        EXPECT_EQ(Json.value(QLatin1String(Case.Key)), Case.Written) << QJsonDocument(Json).toJson().toStdString();
    }
}

// Ties the identifier in the text to the ordinal in memory and back: "Access" must be read as 1
// and written again as "Access", not as a number.
TEST_F(form_file, enumerations_are_read_by_identifier)
{
    const struct {
        const char *Identifier;
        int Ordinal;
    } Cases[] = {{"SQLServer", 0}, {"Access", 1}, {"Oracle", 2}};
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Identifier);
        // The raw string stops just after the opening quote of the value. For Oracle the result is
        // {"class": "TProbe", "DatabaseType": "Oracle"}.
        const QByteArray Text = QByteArray(R"({"class": "TProbe", "DatabaseType": ")") + Case.Identifier + "\"}";
        // No owner is passed, so the smart pointer alone is responsible for the component.
        std::unique_ptr<TComponent> Read(CreateFromFormText(Text, QStringLiteral("probe.json")));
        const auto *Probe = qobject_cast<TProbe *>(Read.get());
        ASSERT_NE(Probe, nullptr);
        EXPECT_EQ(static_cast<int>(Probe->DatabaseType()), Case.Ordinal);
        EXPECT_EQ(QJsonDocument::fromJson(FormText(Probe)).object().value(QStringLiteral("DatabaseType")),
                  QJsonValue(QLatin1String(Case.Identifier)));
    }
}

// The items in the text carry all, one or two of their five keys. What an item doesn't mention
// keeps its creation value: empty strings, ftUnknown and AutoCheckType true.
TEST_F(form_file, a_collection_is_replaced_by_the_stored_items_over_creation_values)
{
    TProbeForm Form;
    const char Text[] = R"({"class": "TProbeForm", "components": [{"class": "TProbe", "Name": "Probe1",
        "DataFields": [
          {"TableName": "CompanyInfo", "FieldName": "CompanyID", "DisplayLabel": "公司ID",
           "DataType": "ftWideString", "AutoCheckType": false},
          {"FieldName": "CreateTime"},
          {"DataType": "ftFMTBcd", "DisplayLabel": "金额"}
        ]}]})";
    ReadFormText(Text, QStringLiteral("Unit1.json"), &Form);
    const TDataFields &Fields = *Form.findChild<TProbe *>()->DataFields();

    const struct {
        const char *TableName, *FieldName, *DisplayLabel;
        TFieldType DataType;
        bool AutoCheckType;
    } Expected[] = {
        {"CompanyInfo", "CompanyID", "公司ID", ftWideString, false},
        {"", "CreateTime", "", ftUnknown, true},
        {"", "", "金额", ftFMTBcd, true},
    };
    // Ends the test on a wrong count, since the loop would otherwise ask for items past the end.
    ASSERT_EQ(Fields.Count(), 3);
    for (int I = 0; I < 3; ++I) {
        SCOPED_TRACE(std::string(Expected[I].FieldName) + " " + Expected[I].DisplayLabel);
        const TDataField *Field = Fields.Items(I);
        EXPECT_EQ(Field->TableName(), QString::fromUtf8(Expected[I].TableName));
        EXPECT_EQ(Field->FieldName(), QString::fromUtf8(Expected[I].FieldName));
        EXPECT_EQ(Field->DisplayLabel(), QString::fromUtf8(Expected[I].DisplayLabel));
        EXPECT_EQ(Field->DataType(), Expected[I].DataType);
        EXPECT_EQ(Field->AutoCheckType(), Expected[I].AutoCheckType);
    }

    // Written back, every item carries all five properties.
    const QJsonArray Items = QJsonDocument::fromJson(FormText(&Form))
                                 .object()[QStringLiteral("components")][0][QStringLiteral("DataFields")]
                                 .toArray();
    ASSERT_EQ(Items.size(), 3);
    EXPECT_EQ(Items[1].toObject().keys().size(), 5);
    // True and ftUnknown are creation values. Items of a collection write them anyway, unlike a
    // component, which leaves out a Tag of 0.
    EXPECT_EQ(Items[1].toObject().value(QStringLiteral("AutoCheckType")), QJsonValue(true));
    EXPECT_EQ(Items[1].toObject().value(QStringLiteral("DataType")), QJsonValue(QStringLiteral("ftUnknown")));
}

// Two old items against one stored item tell the possible behaviors apart: appending would give
// three, and overwriting by position would leave two with "Old2" at the end. One item named "New"
// means that the collection was emptied first.
TEST_F(form_file, reading_into_a_component_replaces_the_items_it_had)
{
    TProbe Probe;
    AddDefinition(*Probe.DataFields(), {}, QStringLiteral("Old1"), {}, ftString, true);
    AddDefinition(*Probe.DataFields(), {}, QStringLiteral("Old2"), {}, ftString, true);
    ReadFormText(R"({"class": "TProbe", "DataFields": [{"FieldName": "New"}]})", QStringLiteral("p.json"), &Probe);
    ASSERT_EQ(Probe.DataFields()->Count(), 1);
    EXPECT_EQ(Probe.DataFields()->Items(0)->FieldName(), QStringLiteral("New"));
}

// The log must show three rounds over the whole tree, not one component finished after another:
// plain values, then references, then Loaded. Within each round the order is that of the text.
TEST_F(form_file, references_are_set_after_every_other_property_and_loaded_comes_last)
{
    // Probe1 names the dataset and its partner before either exists in the file, and before
    // its own collection.
    const char Text[] = R"({"class": "TProbeForm", "components": [
        {"class": "TProbe", "Name": "Probe1", "DataSet": "Data1", "Partner": "Probe2", "Caption": "first",
         "DataFields": [{"FieldName": "A"}, {"FieldName": "B"}]},
        {"class": "TProbe", "Name": "Probe2", "Partner": "Probe1", "MultiCondition": true},
        {"class": "TProbeDataSet", "Name": "Data1", "Active": true,
         "components": [{"class": "TStringField", "Name": "Data1A", "FieldName": "A"}]}
      ]})";
    TProbeForm Form;
    ReadFormText(Text, QStringLiteral("Unit1.json"), &Form);

    // "with 2 definitions" shows that DataFields was filled before DataSet was set, although it
    // stands after it in the text. The dataset opens in the last round, when its one field exists.
    EXPECT_EQ(ProbeLog(), (QStringList{
                              QStringLiteral("Probe1.Caption"),
                              QStringLiteral("Probe2.MultiCondition"),
                              QStringLiteral("Probe1.DataSet with 2 definitions"),
                              QStringLiteral("Probe1.Partner"),
                              QStringLiteral("Probe2.Partner"),
                              QStringLiteral("Probe1.Loaded"),
                              QStringLiteral("Probe2.Loaded"),
                              QStringLiteral("Data1 opens with 1 fields"),
                          }));
    auto *Probe1 = Form.findChild<TProbe *>(QStringLiteral("Probe1"));
    auto *Probe2 = Form.findChild<TProbe *>(QStringLiteral("Probe2"));
    auto *Data1 = Form.findChild<TDataSet *>(QStringLiteral("Data1"));
    ASSERT_TRUE(Probe1 && Probe2 && Data1);
    EXPECT_EQ(Probe1->DataSet(), Data1);
    EXPECT_EQ(Probe1->Partner(), Probe2);
    EXPECT_EQ(Probe2->Partner(), Probe1);
    EXPECT_TRUE(Data1->Active());
    // The loading state must end with the read, for probes as well as for datasets.
    EXPECT_FALSE(Probe1->IsLoading());
    EXPECT_FALSE(Data1->IsLoading());
}

// Fields nested under a dataset must become both named components and entries of its Fields list,
// in the order of the text.
TEST_F(form_file, persistent_fields_are_declared_as_components_of_their_dataset)
{
    const char Text[] = R"({"class": "TProbeForm", "components": [
        {"class": "TProbeDataSet", "Name": "ADODataSet1", "Active": true, "components": [
          {"class": "TStringField", "Name": "ADODataSet1CompanyID", "FieldName": "CompanyID",
           "DisplayLabel": "公司编号", "DisplayWidth": 19},
          {"class": "TStringField", "Name": "ADODataSet1CompanyName", "FieldName": "CompanyName",
           "DisplayLabel": "公司名称", "DisplayWidth": 22},
          {"class": "TWideStringField", "Name": "ADODataSet1CreateName", "FieldName": "CreateName",
           "DisplayLabel": "创办人", "DisplayWidth": 17},
          {"class": "TDateTimeField", "Name": "ADODataSet1CreateTime", "FieldName": "CreateTime",
           "DisplayLabel": "建立时间", "DisplayWidth": 27},
          {"class": "TIntegerField", "Name": "ADODataSet1EmployeeCount", "FieldName": "EmployeeCount",
           "DisplayLabel": "员工数量", "DisplayWidth": 15}
        ]}]})";
    TProbeForm Form;
    ReadFormText(Text, QStringLiteral("Unit1.json"), &Form);
    auto *DataSet = Form.findChild<TDataSet *>(QStringLiteral("ADODataSet1"));
    ASSERT_NE(DataSet, nullptr);

    // DataType isn't stored in the text; it follows from the class, so TWideStringField gives
    // ftWideString. FieldKind isn't stored either and must come out as fkData.
    const struct {
        const char *Object, *Class, *FieldName, *DisplayLabel;
        int DisplayWidth;
        TFieldType DataType;
    } Expected[] = {
        {"ADODataSet1CompanyID", "TStringField", "CompanyID", "公司编号", 19, ftString},
        {"ADODataSet1CompanyName", "TStringField", "CompanyName", "公司名称", 22, ftString},
        {"ADODataSet1CreateName", "TWideStringField", "CreateName", "创办人", 17, ftWideString},
        {"ADODataSet1CreateTime", "TDateTimeField", "CreateTime", "建立时间", 27, ftDateTime},
        {"ADODataSet1EmployeeCount", "TIntegerField", "EmployeeCount", "员工数量", 15, ftInteger},
    };
    ASSERT_EQ(DataSet->Fields().Count(), 5);
    for (int I = 0; I < 5; ++I) {
        SCOPED_TRACE(Expected[I].Object);
        const TField *Field = DataSet->Fields().Fields(I);
        EXPECT_EQ(Field->Name(), QLatin1String(Expected[I].Object));
        EXPECT_EQ(ClassNameOf(*Field->metaObject()), QLatin1String(Expected[I].Class));
        EXPECT_EQ(Field->FieldName(), QLatin1String(Expected[I].FieldName));
        EXPECT_EQ(Field->DisplayLabel(), QString::fromUtf8(Expected[I].DisplayLabel));
        EXPECT_EQ(Field->DisplayWidth(), Expected[I].DisplayWidth);
        EXPECT_EQ(Field->DataType(), Expected[I].DataType);
        EXPECT_EQ(Field->FieldKind(), fkData);
    }
    // The lookup ignores case: "createtime" finds the field whose name is "CreateTime".
    EXPECT_EQ(DataSet->FieldByName(QStringLiteral("createtime"))->Name(), QStringLiteral("ADODataSet1CreateTime"));
    // The stored Active waited until the fields were there.
    EXPECT_EQ(ProbeLog(), QStringList{QStringLiteral("ADODataSet1 opens with 5 fields")});
}

// A new probe takes its caption from the window title of its owner, here "Form1". The probe
// without a stored caption keeps it, which works only if the owner is given at creation; the other
// shows that the stored caption is applied later and wins.
TEST_F(form_file, components_are_created_with_their_owner_before_any_property_is_set)
{
    TProbeForm Form;
    // Has to come before the read, because the probes pick up the title while they are being
    // created.
    Form.setWindowTitle(QStringLiteral("Form1"));
    ReadFormText(R"({"class": "TProbeForm", "components": [
        {"class": "TProbe", "Name": "Stored", "Caption": "快速查询---Brannock"},
        {"class": "TProbe", "Name": "NotStored"}]})",
                 QStringLiteral("Unit1.json"), &Form);
    EXPECT_EQ(Form.findChild<TProbe *>(QStringLiteral("Stored"))->Caption(), QStringLiteral("快速查询---Brannock"));
    EXPECT_EQ(Form.findChild<TProbe *>(QStringLiteral("NotStored"))->Caption(), QStringLiteral("Form1"));
}

TEST_F(form_file, files_are_written_and_read_back)
{
    QTemporaryDir Directory;
    ASSERT_TRUE(Directory.isValid());
    const QString FileName = Directory.filePath(QStringLiteral("Unit1.json"));
    {
        // This form lives just in the inner block, so the form read back further down gets its
        // contents from the file alone.
        TProbeForm Form;
        ReadFormText(DemoShapedText, QStringLiteral("Unit1.json"), &Form);
        WriteFormFile(FileName, &Form);
    }
    QFile File(FileName);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(File.readAll()), QString::fromUtf8(DemoShapedText));

    TProbeForm Form;
    ReadFormFile(FileName, &Form);
    // Counts direct children: the dataset and the probe. A recursive search would add the two
    // fields under the dataset.
    EXPECT_EQ(Form.findChildren<TComponent *>(Qt::FindDirectChildrenOnly).size(), 2);

    const QString ProbeFile = Directory.filePath(QStringLiteral("probe.json"));
    TProbe Probe;
    Probe.SetName(QStringLiteral("Probe1"));
    WriteFormFile(ProbeFile, &Probe);
    // No object is passed in here; the class of the root comes from the file.
    std::unique_ptr<TComponent> Read(CreateFromFormFile(ProbeFile));
    EXPECT_EQ(Read->Name(), QStringLiteral("Probe1"));
}

// The message starts with the file name and ends with the system's own reason. It is compared for
// reading into a form, while for creating a root just the exception type is checked.
TEST_F(form_file, a_file_that_cannot_be_opened_raises_read_error)
{
    // A new temporary directory is empty, so the file is sure not to exist.
    QTemporaryDir Directory;
    const QString FileName = Directory.filePath(QStringLiteral("missing.json"));
    TProbeForm Form;
    EXPECT_THROW_MSG(ReadFormFile(FileName, &Form), EReadError,
                     FileName + QStringLiteral(": cannot be opened: No such file or directory"));
    EXPECT_THROW(CreateFromFormFile(FileName), EReadError);
}

} // namespace
