"""The chart factory of the engine's chart pipeline: each input feature describes a chart in its
attributes; the factory draws it to a PNG file (headless, on Debian's python3-matplotlib) and
outputs the feature with "zor_cg_png_location" set to the file.

Attributes read from the input feature:
  zor_cg_chart_type     "bar" (default), "line", "scatter" or "pie"
  zor_cg_values         the numbers to draw: a list, a list of lists (one per series), or text
                        of comma-separated numbers
  zor_cg_attributes     instead of zor_cg_values: names of the feature's own attributes whose
                        values are drawn, labelled with their names
  zor_cg_labels         category labels (a list or comma-separated text), as many as values
  zor_cg_series_names   legend entries, one per series
  zor_cg_title, zor_cg_x_label, zor_cg_y_label
  zor_cg_width, zor_cg_height   picture size in pixels (default 640 x 480)
  zor_cg_png_location   where to write the picture; a new temporary file when absent
"""

import os
import tempfile

import matplotlib

matplotlib.use("Agg", force=True)

from matplotlib.backends.backend_agg import FigureCanvasAgg  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402

PNG_LOCATION = "zor_cg_png_location"
CHART_TYPES = ("bar", "line", "scatter", "pie")
_DPI = 100
_MAX_PIXELS = 8000


class ChartError(ValueError):
    """A chart the feature's attributes cannot describe."""


def _list(value, name):
    if value is None:
        return []
    if isinstance(value, str):
        return [part.strip() for part in value.split(",") if part.strip()]
    if isinstance(value, (list, tuple)):
        return list(value)
    return [value]


def _number(value, name):
    if isinstance(value, bool):
        raise ChartError("%s holds %r, which is no number" % (name, value))
    try:
        return float(value)
    except (TypeError, ValueError):
        raise ChartError("%s holds %r, which is no number" % (name, value)) from None


def _size(attributes, name, default):
    value = attributes.get(name)
    if value in (None, ""):
        return default
    pixels = _number(value, name)
    if not 16 <= pixels <= _MAX_PIXELS:
        raise ChartError("%s must lie between 16 and %d pixels, not %g" % (name, _MAX_PIXELS, pixels))
    return pixels


def _series(attributes):
    """The series to draw (lists of floats) and their category labels."""
    names = attributes.get("zor_cg_attributes")
    if names not in (None, "", []) and attributes.get("zor_cg_values") in (None, "", []):
        names = [str(n) for n in _list(names, "zor_cg_attributes")]
        missing = [n for n in names if n not in attributes]
        if missing:
            raise ChartError("the feature has no attribute %s" % ", ".join(missing))
        values = [[_number(attributes[n], n) for n in names]]
        labels = names
    else:
        raw = _list(attributes.get("zor_cg_values"), "zor_cg_values")
        if not raw:
            raise ChartError("the feature gives no values to draw (zor_cg_values or zor_cg_attributes)")
        rows = raw if all(isinstance(v, (list, tuple)) for v in raw) else [raw]
        values = [[_number(v, "zor_cg_values") for v in row] for row in rows]
        labels = [str(label) for label in _list(attributes.get("zor_cg_labels"), "zor_cg_labels")]
    length = len(values[0])
    if length == 0 or any(len(row) != length for row in values):
        raise ChartError("every series of zor_cg_values needs the same number of values")
    if labels and len(labels) != length:
        raise ChartError("zor_cg_labels has %d entries but there are %d values" % (len(labels), length))
    return values, labels or [str(i + 1) for i in range(length)]


def drawChart(attributes):
    """Draws the chart the attributes describe; returns the PNG file's path."""
    chartType = str(attributes.get("zor_cg_chart_type") or "bar").strip().lower()
    if chartType not in CHART_TYPES:
        raise ChartError("unknown chart type %r (one of %s)" % (chartType, ", ".join(CHART_TYPES)))
    values, labels = _series(attributes)
    seriesNames = [str(n) for n in _list(attributes.get("zor_cg_series_names"), "zor_cg_series_names")]
    width = _size(attributes, "zor_cg_width", 640)
    height = _size(attributes, "zor_cg_height", 480)

    figure = Figure(figsize=(width / _DPI, height / _DPI), dpi=_DPI)
    FigureCanvasAgg(figure)
    axes = figure.add_subplot(1, 1, 1)
    positions = list(range(len(labels)))
    if chartType == "pie":
        if len(values) != 1:
            raise ChartError("a pie chart draws one series, not %d" % len(values))
        if any(v < 0 for v in values[0]) or sum(values[0]) <= 0:
            raise ChartError("a pie chart needs values that are not negative and not all zero")
        axes.pie(values[0], labels=labels)
        axes.axis("equal")
    else:
        barWidth = 0.8 / len(values)
        for index, row in enumerate(values):
            name = seriesNames[index] if index < len(seriesNames) else None
            if chartType == "bar":
                offset = (index - (len(values) - 1) / 2) * barWidth
                axes.bar([p + offset for p in positions], row, width=barWidth, label=name)
            elif chartType == "line":
                axes.plot(positions, row, marker="o", label=name)
            else:
                axes.scatter(positions, row, label=name)
        axes.set_xticks(positions)
        axes.set_xticklabels(labels)
        axes.set_xlabel(str(attributes.get("zor_cg_x_label") or ""))
        axes.set_ylabel(str(attributes.get("zor_cg_y_label") or ""))
        if seriesNames:
            axes.legend()
    title = attributes.get("zor_cg_title")
    if title:
        axes.set_title(str(title))
    figure.tight_layout()

    location = attributes.get(PNG_LOCATION)
    if location:
        location = str(location)
        folder = os.path.dirname(os.path.abspath(location))
        if not os.path.isdir(folder):
            raise ChartError("the folder of %s does not exist" % location)
    else:
        handle, location = tempfile.mkstemp(prefix="zorchart-", suffix=".png")
        os.close(handle)
    figure.savefig(location, format="png")
    return location


class ChartGenerator:
    """The factory: input() takes one feature ({"feature_type": ..., "attributes": {...}}) and
    returns the output features it makes, here one per input; close() returns what is left
    (nothing: every chart is drawn as its feature arrives)."""

    def __init__(self, arguments=None):
        parameters = arguments if isinstance(arguments, dict) else {}
        self.outputType = str(parameters.get("OUTPUT_FEATURE_TYPE") or "Output")

    def input(self, feature, unused=None):
        attributes = dict(feature.get("attributes") or {}) if isinstance(feature, dict) else {}
        attributes[PNG_LOCATION] = drawChart(attributes)
        return [{"feature_type": self.outputType, "attributes": attributes}]

    def close(self, first=None, second=None):
        return []


def makeInstance(arguments=None):
    return ChartGenerator(arguments)
