#pragma once

// The umbrella of all JSON forms.

#include "serialization/QtForms.h"
#include "serialization/ContainerForms.h"
#include "serialization/PointerForms.h"
#include "serialization/VariantForm.h"
