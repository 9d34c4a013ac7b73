/** The premium-currency coin. */
export function DpIcon(props: { size?: number; class?: string }) {
  const size = () => props.size ?? 24;
  return (
    <img
      src="/dp.svg"
      alt=""
      width={size()}
      height={size()}
      draggable={false}
      class={`object-contain ${props.class ?? ''}`}
      style={{ width: `${size()}px`, height: `${size()}px` }}
    />
  );
}
