// Qt's own checks of an item model (QAbstractItemModelTester), made at each signal of the model
// while a TModelChecks lives: the row count against the rows each insert or removal announces,
// resets and inserts begun and ended in pairs, indexes, parents and the types of the data. A
// check that fails is a warning of the category qt.modeltest, which the test main turns into a
// failure of the running test.
#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>

class TModelChecks {
public:
    /// Attach it before the model has rows to read: its first checks, made here, call fetchMore.
    explicit TModelChecks(QAbstractItemModel &Model)
        : FTester(&Model, QAbstractItemModelTester::FailureReportingMode::Warning)
    {
        // The tests read rows themselves, batch by batch, and count what is read. Left to fetch,
        // the tester calls fetchMore from its own slots on the model's reset and insert signals,
        // in the middle of the model's change, and reports the rows it reads so as inserted during
        // a reset or as a count that does not add up.
        FTester.setUseFetchMore(false);
    }

private:
    QAbstractItemModelTester FTester;
};
