#pragma once
// The side panel of the map puzzle: the first name of the region last pressed or tapped (its row's
// column 1, the same in both UI languages), and a button that opens the region's information dialog. Hidden until the first region is shown.
#include "app/content/ContentTable.h"
#include "engine/core/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace globe::app {

class UISMGraphic : public Component {
public:
    static inline const std::string TableFile = "Text_SpellMapGraphicData.csv";

    Ref<Button> mButton;  // opens the information dialog
    Ref<Text> TextName;
    ContentTable::Row data;  // the region's row, key first; empty until a row has loaded

    // Shows the panel, then the region's name once its row is in. An id without a row leaves the name
    // and `data` as they were (the task fails).
    static Task<> AddData(Ref<UISMGraphic> self, std::string id);
    Task<> AddData(std::string id) { return AddData(Ref<UISMGraphic>(this), std::move(id)); }
    // Fills the information dialog with `data`; nothing while no row has loaded.
    void ShowGraphic();

    static void Bind(ClassBinder<UISMGraphic>& b);

protected:
    void Start() override;
};

}  // namespace globe::app
