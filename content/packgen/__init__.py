"""Generator of the default content pack."""

from .builder import Pack, PackError
from .pack import build_document

__all__ = ["Pack", "PackError", "build_document"]
