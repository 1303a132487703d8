// Component form files: a component and the components it owns, with their published
// properties, as JSON text. docs/form-files.md describes the format.
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/objectmodel/component.h"

#include <QByteArray>
#include <QString>

namespace Gleaner {

/// Reads the form file FileName into Root, an existing object of the class the file names (a
/// window reading its own file, for instance): Root's stored properties are set and the
/// components of the file are created, owned by Root. Raises EReadError naming the file, the
/// property and the problem when the file is bad; errors raised by setters or by Loaded pass
/// unchanged. On any error nothing is left behind: the created components are destroyed and
/// Root's properties are as before.
GLEANER_EXPORT void ReadFormFile(const QString &FileName, QObject *Root);
/// As ReadFormFile, from Text; FileName only names the source in messages.
GLEANER_EXPORT void ReadFormText(const QByteArray &Text, const QString &FileName, QObject *Root);

/// Creates the component that the form file FileName describes, owned by Owner (none allowed),
/// with the components it owns; errors as ReadFormFile, and nothing is created then.
GLEANER_EXPORT TComponent *CreateFromFormFile(const QString &FileName, QObject *Owner = nullptr);
/// As CreateFromFormFile, from Text; FileName only names the source in messages.
GLEANER_EXPORT TComponent *CreateFromFormText(const QByteArray &Text, const QString &FileName,
                                              QObject *Owner = nullptr);

/// The form file of Root and the components it owns, as UTF-8 text. Raises EWriteError naming
/// the property when a reference points outside Root's components or to a component without
/// a name, when two components share a name, or a property has a type form files cannot hold.
GLEANER_EXPORT QByteArray FormText(const QObject *Root);
/// Writes FormText(Root) to FileName, replacing the file only when all of it could be written;
/// EWriteError also when the file cannot be written.
GLEANER_EXPORT void WriteFormFile(const QString &FileName, const QObject *Root);

} // namespace Gleaner
