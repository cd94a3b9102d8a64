"""Reads a workbook with openpyxl, as a spreadsheet user's tools do, and prints what the tests
compare as JSON: sheets in order, merged ranges, set column widths, frozen pane, and each cell
with its value and the format properties the program sets."""
import json
import sys

import openpyxl


def color(c):
    if c is None or c.type != "rgb" or c.rgb is None:
        return None
    return c.rgb[-6:].upper()


def cell_info(cell):
    font, fill, border, align = cell.font, cell.fill, cell.border, cell.alignment
    out = {
        "value": cell.value,
        "type": cell.data_type,
        "bold": bool(font.b),
        "italic": bool(font.i),
        "size": font.sz,
        "font_color": color(font.color),
        "fill": color(fill.fgColor) if fill.fill_type == "solid" else None,
        "border": border.left.style,
        "align": align.horizontal,
        "wrap": bool(align.wrap_text),
        "style": cell.style,
    }
    if cell.hyperlink is not None:
        out["link"] = cell.hyperlink.target
    return out


def main(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for ws in book.worksheets:
        widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
        cells = {c.coordinate: cell_info(c) for row in ws.iter_rows() for c in row
                 if c.value is not None or c.has_style}
        sheets.append({
            "name": ws.title,
            "merged": sorted(str(r) for r in ws.merged_cells.ranges),
            "widths": widths,
            "freeze": ws.freeze_panes,
            "cells": cells,
        })
    json.dump({"sheets": sheets}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
