// The example's self-test: one search run through the window's button and the real condition
// dialog, driven the way a user would, with the result checked against a count of its own.
#pragma once

#include <QSqlDatabase>

class THostWindow;

/// Presses Window's search button; in the dialog that opens, keeps the field "姓名" and the
/// operator "包含", types "O'" (a value holding a quote) and presses OK. Prints the statement
/// and the number of rows the window shows, and compares that number with a count of the names
/// holding "O'" made with a bound value. 0 when they agree, 1 when they do not or the dialog did
/// not behave as expected.
int RunScriptedSearch(THostWindow &Window, const QSqlDatabase &Database);
