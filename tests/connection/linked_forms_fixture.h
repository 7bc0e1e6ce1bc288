#pragma once
#include "support/linked_forms.h"
