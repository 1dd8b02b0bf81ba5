#pragma once
// The scatterplot record: the common header, then the words through which the scatterplot view reads
// a table of points (rows) and writes its edits. Every word takes the object, or one of its buffers
// where its first argument says so, and the client first; the integer and pointer arguments follow,
// then the floating ones.
//
// Column codes name where a word reads or writes a parameter: a column number (0 and up), -1 for none,
// or one of -6 to -2, which the record gives a meaning of its own. Reads write an output only when
// its code is set (0 and up, or -6 to -2); any other output keeps the value the caller put there.
#include "framework/VopaGuiInterface.h"

extern "C"
{
    struct _vopa_guiInterfaceScatterplot
    {
        _vopa_guiInterface header;

        /** Points (rows) of an object or buffer. */
        int (*getSize) (void* object, void* client);
        /** Columns of the object. */
        int (*getColumnCount) (void* object, void* client);
        /** Above 0 when the object keeps connections. */
        int (*hasConnections) (void* object, void* client);
        /** The codes of the 20 point and label parameters' columns, found by name (x, y, width, height,
            fixedwidth, fixedheight, angle, edgecolor, edgeopacity, fillcolor, fillopacity, type,
            labeltext, labelxoffset, labelyoffset, labelposition, labelcolor, labelopacity,
            labelfontsize, labelfontstyle). */
        void (*findPointColumns) (void* object, void* client, const char*, const char*, const char*, const char*,
                                  const char*, const char*, const char*, const char*, const char*, const char*,
                                  const char*, const char*, const char*, const char*, const char*, const char*,
                                  const char*, const char*, const char*, const char*, int*, int*, int*, int*, int*,
                                  int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*, int*,
                                  int*, int*);
        /** The same for one linked view's six connection parameters (connectionstyle, connectioncolor,
            connectionopacity, connectionthickness, connectionheadsize, connectionweight). */
        void (*findConnectionColumns) (void* object, void* client, int linkedView, const char*, const char*,
                                       const char*, const char*, const char*, const char*, int*, int*, int*, int*,
                                       int*, int*);
        void (*getPointGeometry) (void* object, void* client, int point, double* x, double* y, double* width,
                                  double* height, double* angle, double* type, int xCode, int yCode, int widthCode,
                                  int heightCode, int angleCode, int typeCode);
        /** Colours as hue values. */
        void (*getPointColors) (void* object, void* client, int point, double* edgeColour, double* edgeOpacity,
                                double* fillColour, double* fillOpacity, int edgeColourCode, int edgeOpacityCode,
                                int fillColourCode, int fillOpacityCode);
        int (*getConnectionCount) (void* object, void* client, int linkedView, int point);
        void (*getConnection) (void* object, void* client, int linkedView, int point, int connection, int* target,
                               double* style, double* thickness, double* colour, double* opacity, double* headSize,
                               double* weight, int styleCode, int thicknessCode, int colourCode, int opacityCode,
                               int headSizeCode, int weightCode);
        /** The text stays the record's; the caller copies it at once. */
        void (*getPointLabel) (void* object, void* client, int linkedView, int point, const char** text,
                               double* xOffset, double* yOffset, double* position, double* colour, double* opacity,
                               double* fontSize, double* fontStyle, int textCode, int xOffsetCode, int yOffsetCode,
                               int positionCode, int colourCode, int opacityCode, int fontSizeCode,
                               int fontStyleCode);
        /** Buffer index -1: the object's own points. */
        void (*removePoints) (void* object, void* client, int count, int* rows, int bufferIndex);
        void* reserved;
        void (*removeConnection) (void* object, void* client, int from, int to, int bufferIndex);
        void (*setPointPosition) (void* object, void* client, int point, int bufferIndex, int xCode, int yCode,
                                  double x, double y);
        void (*setPointValue) (void* object, void* client, int point, int bufferIndex, int code, double value);
        void (*addPoint) (void* object, void* client, int xCode, int yCode, double x, double y);
        /** The first int is always -1. */
        void (*getColumnMinMax) (void* object, void* client, int, double* min, double* max, int code);
        /** The extent of a position column with the sizes of the points at both ends; fixed is 1 when the
            size column holds pixel sizes. */
        void (*getColumnExtent) (void* object, void* client, double* min, double* max, double* sizeAtMin,
                                 double* sizeAtMax, int fixed, int positionCode, int sizeCode);
        void (*addConnection) (void* object, void* client, int from, int to);
        int (*getLinkedViewIndex) (void* object, void* client, const char* viewName);
    };
}

static_assert (offsetof (_vopa_guiInterfaceScatterplot, getSize) == 80, "scatterplot record layout");
static_assert (offsetof (_vopa_guiInterfaceScatterplot, findPointColumns) == 104, "scatterplot record layout");
static_assert (offsetof (_vopa_guiInterfaceScatterplot, getPointLabel) == 152, "scatterplot record layout");
static_assert (offsetof (_vopa_guiInterfaceScatterplot, removeConnection) == 176, "scatterplot record layout");
static_assert (offsetof (_vopa_guiInterfaceScatterplot, getColumnMinMax) == 208, "scatterplot record layout");
static_assert (offsetof (_vopa_guiInterfaceScatterplot, getLinkedViewIndex) == 232, "scatterplot record layout");
