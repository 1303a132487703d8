// Records the message boxes that code under test shows, instead of opening them. Installed for
// the lifetime of the recorder; the default presenter is back afterwards.
#pragma once

#include "gleaner/platform/application/messagebox.h"

#include <QStringList>

#include <vector>

using namespace Gleaner;

class TMessageRecorder {
public:
    TMessageRecorder()
    {
        SetMessagePresenter([this](const TMessageBoxRequest &Request) { Shown.push_back(Request); });
    }
    ~TMessageRecorder() { SetMessagePresenter({}); }
    TMessageRecorder(const TMessageRecorder &) = delete;
    TMessageRecorder &operator=(const TMessageRecorder &) = delete;

    /// The texts shown so far, in order.
    QStringList Texts() const
    {
        QStringList Result;
        for (const TMessageBoxRequest &Request : Shown)
            Result << Request.Text;
        return Result;
    }

    std::vector<TMessageBoxRequest> Shown;
};
