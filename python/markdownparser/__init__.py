"""Markdown to HTML for the rich-text editor, on Debian's python3-markdown."""

import markdown

_EXTENSIONS = ["extra", "sane_lists"]


class MarkdownParser:
    def __init__(self):
        self._converter = markdown.Markdown(extensions=_EXTENSIONS, output_format="html")

    def parseMarkdown(self, arguments, unused=None):
        """arguments is {"MARKDOWN": text}; returns the HTML, empty when there is no text."""
        text = arguments.get("MARKDOWN") if isinstance(arguments, dict) else None
        if not isinstance(text, str) or not text:
            return ""
        self._converter.reset()
        return self._converter.convert(text)


def makeInstance(arguments=None):
    return MarkdownParser()
