// The add preview's rows model: each kind keeps its place, so its view keeps its own state.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "views/input/PreviewRowsModel.h"

namespace velmoran {
namespace {

// Checks how the rows model turns one list of rows into the next: update() takes the whole new
// list, matches it to the old one by kind, and tells the views only about the differences. The
// helpers build a row from a kind and a value and read the kinds back in order, while signal spies
// count what the model announces.
ShownPreviewRow row(const char* kind, const char* value = "") {
    ShownPreviewRow shown;
    shown.kind = QString::fromLatin1(kind);
    shown.value = QString::fromUtf8(value);
    return shown;
}

QStringList kinds(const PreviewRowsModel& model) {
    QStringList found;
    for (const ShownPreviewRow& r : model.rows()) found << r.kind;
    return found;
}

TEST(PreviewRowsModel, KeepsEachKindInPlaceAndTellsOnlyWhatChanged) {
    PreviewRowsModel model;
    model.update({row("title", "치과"), row("date", "3월 6일"), row("time", "오후 3:00")});
    // The spies start after the first update, so its insertions are not counted.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    model.update({row("title", "치과"), row("time", "오후 4:00"), row("location", "강남")});
    EXPECT_EQ(kinds(model), QStringList({"title", "time", "location"}));
    EXPECT_EQ(removed.size(), 1) << "the date";
    EXPECT_EQ(inserted.size(), 1) << "the location";
    ASSERT_EQ(changed.size(), 1) << "the time alone";
    // Index 1 is the time's place once the date is gone; it was 2 before.
    EXPECT_EQ(changed.front().front().toModelIndex().row(), 1);
    EXPECT_EQ(reset.size(), 0);

    model.update({});
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace velmoran
