#pragma once
// The detail of a model shown in the standard view; it adds nothing to Detail.
#include "app/detail/Detail.h"

namespace globe::app {

class DetailStandard : public Detail {
public:
    static void Bind(ClassBinder<DetailStandard>& b) { b.Inherit<Detail>(); }
};

}  // namespace globe::app
