#pragma once
// The component on a detail model's template that names the view the model is shown in.
#include "app/detail/ViewModelType.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace globe::app {

class Detail : public Component {
public:
    ViewModelType m_ViewModeType = ViewModelType::Standard;

    // "GUIDetail" + the name of m_ViewModeType.
    std::string GetViewName() const { return GetViewName(m_ViewModeType); }
    // "GUIDetail" + the name of `modelType`; just "GUIDetail" for a number outside the enumeration.
    static std::string GetViewName(ViewModelType modelType) { return "GUIDetail" + NameOf(modelType); }

    static void Bind(ClassBinder<Detail>& b) { b.Field("m_ViewModeType", &Detail::m_ViewModeType); }
    Detail() { wantsUpdate = wantsLateUpdate = false; }
};

}  // namespace globe::app
