"""Generator of the default content pack."""

from .builder import Pack, PackError
from .pack import build_document
from . import voices

__all__ = ["Pack", "PackError", "build_document", "voices"]
