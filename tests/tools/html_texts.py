"""Reads an HTML file with Python's html.parser and writes, as JSON, the texts outside
<style> (stripped, empty ones left out), the tag nesting faults and a few attributes."""
import json
import sys
from html.parser import HTMLParser

VOID = {"meta", "img", "br", "hr", "link", "input"}


class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.texts, self.faults, self.links, self.images = [], [], [], [], []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "a":
            self.links.append(a.get("href", ""))
        if tag == "img":
            self.images.append(a.get("src", "")[:22])
        if tag not in VOID:
            self.stack.append(tag)

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            self.faults.append("unexpected </%s> in %s" % (tag, "/".join(self.stack)))
        else:
            self.stack.pop()

    def handle_data(self, data):
        if self.stack and self.stack[-1] == "style":
            return
        text = data.strip()
        if text:
            self.texts.append(text)


reader = Reader()
with open(sys.argv[1], encoding="utf-8") as f:
    reader.feed(f.read())
reader.close()
if reader.stack:
    reader.faults.append("unclosed " + "/".join(reader.stack))
with open(sys.argv[2], "w", encoding="utf-8") as f:
    json.dump({"texts": reader.texts, "faults": reader.faults, "links": reader.links, "images": reader.images}, f,
              ensure_ascii=False, indent=0)
