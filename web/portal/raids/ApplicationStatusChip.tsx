import { useT } from '../../i18n';
import { classNames } from '../../shell/classNames';
import { applicationStatusClasses, applicationStatusKey } from './lfg';

/** An application's status in its colour. */
export function ApplicationStatusChip(props: { status: string }) {
  const t = useT();
  return (
    <span
      class={classNames('inline-flex items-center rounded-full border px-2 py-0.5 text-[11px] font-medium', applicationStatusClasses(props.status))}
      data-testid="status-chip"
      data-status={props.status}
    >
      {t()(applicationStatusKey(props.status))}
    </span>
  );
}
