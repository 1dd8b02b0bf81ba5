// The words that read and write a break-point function's points, as the "bpf" record holds them after
// its header; the "multibpf" record holds the same words after its function count, each taking a
// function where the "bpf" record takes a data onset.
#pragma once

#include "qor.h"

#include <cstddef>

namespace zyl {

struct PointWords {
    int (*getSize)(void*, void*);
    void (*getPoint)(void*, void*, int, int, double*, double*);
    int (*isVector)();
    int (*addPoint)(void*, void*, int, double, double);
    void (*setPoint)(void*, void*, int, int, double, double);
    void (*removePoints)(void*, void*, int, int);
    void* (*getFirstPoint)(void*, void*, int, double*, double*);
    void* (*getNextPoint)(void*, void*, int, void*, double*, double*);
};
static_assert(offsetof(PointWords, getNextPoint) == 56, "point words layout");

struct BpfRecord {
    qor_gui_interface_header header;
    PointWords points;
};
static_assert(offsetof(BpfRecord, points) == 80, "bpf record layout");

}  // namespace zyl
