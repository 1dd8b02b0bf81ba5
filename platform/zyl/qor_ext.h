// For the library's own data-class code: making classes, hanging data on objects.
#pragma once

#include "qor.h"

#include <string>

struct QorClassMethods {
    // Reads the creation atoms into the new object (class fields, data); false and a reason
    // when they do not fit the class. Null: the class takes no atoms.
    bool (*init)(qor_object* object, long argc, t_atom* argv, std::string& error) = nullptr;
    // Frees what init hung on the object. Runs when the object is destroyed.
    void (*free)(qor_object* object) = nullptr;
};

// A new data class (inlet kind QOR_KIND_OBJECT); returns the existing class of that name.
qor_class* qor_class_new(const char* name, const QorClassMethods& methods);
void qor_class_set_methods(qor_class* cls, const QorClassMethods& methods);

// Creation with the reason of a refusal.
qor_object* qor_object_create_checked(qor_class* cls, long argc, t_atom* argv, std::string& error);

// One pointer of class data per object, owned by the class's methods.
void qor_object_set_data(qor_object* object, void* data);
void* qor_object_get_data(qor_object* object);

// Binds the symbol to the object and names the object after it; unbinds it again when the
// object is destroyed.
void qor_object_bind_name(qor_object* object, t_symbol* name);
