#pragma once
// Small enumerations shared by the UI toolkit's objects and its package reader.
namespace engine {

// The kind of a UI object; also the kind a package child or item declares.
enum class ObjectType {
  Component,
  Button,
  Label,
  ProgressBar,
  List,
  Image,
  Loader,
  Text,
  RichText,
  Input,
  Graph,
  Group,
};

enum class AlignType { Left, Center, Right };
enum class VertAlignType { Top, Middle, Bottom };

// How a text field's box follows its text.
enum class AutoSizeType {
  None,    // fixed box
  Both,    // the box fits the text (one line unless the text breaks it)
  Height,  // fixed width, the text wraps, the height fits
  Shrink,  // fixed box, the font shrinks until the text fits
};

enum class OverflowType { Visible, Hidden, Scroll };
enum class ScrollType { Vertical, Horizontal, Both };
enum class ButtonMode { Common, Check, Radio };
enum class ListLayoutType { SingleColumn, SingleRow, FlowHorizontal, FlowVertical };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Top, Bottom };
enum class FlipType { None, Horizontal, Vertical, Both };
enum class ProgressTitleType { Percent, ValueAndMax, Value, Max };
enum class GraphShape { Empty, Rect, RoundRect, Circle };

// How a loader fits its content into its box.
enum class LoaderFillType {
  None,              // natural size
  Scale,             // keep the aspect, fit inside
  ScaleMatchHeight,  // keep the aspect, the height fits
  ScaleMatchWidth,   // keep the aspect, the width fits
  ScaleFree,         // stretch to the box
  ScaleNoBorder,     // keep the aspect, cover the box
};

// What a relation keeps when its target changes size (or, a sibling, moves).
enum class RelationType {
  Width,         // width grows with the target's width
  Height,        // height grows with the target's height
  Size,          // both
  LeftLeft,      // x stays with the target's left edge
  CenterCenter,  // x moves by half the target's width change
  RightRight,    // x moves by the target's width change
  TopTop,
  MiddleMiddle,
  BottomBottom,
};

// How the root's content scale follows the stage (the frame) against the design size.
enum class ScreenMatchMode {
  MatchWidthOrHeight,  // the smaller of the two ratios: the whole design fits
  MatchWidth,
  MatchHeight,
};

// The property a toolkit tween writes on its target object.
enum class TweenPropType {
  None,
  X,
  Y,
  XY,
  Width,
  Height,
  Size,
  ScaleX,
  ScaleY,
  Scale,
  Rotation,
  Alpha,
  Progress,  // a progress bar's value
};

}  // namespace engine
